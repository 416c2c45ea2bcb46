/*
 * Checks the scope guards by counting how often their action runs and by comparing the guarded
 * values inside and after the scope. A guard acts when its block ends, so the inner braces in the
 * tests are what triggers it, and the expectations on restored values stand behind them. The
 * second half throws inside a handler that turns the current exception into a sentence, and
 * compares that sentence with the one a user is meant to read.
 */
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Guards/CounterRAII.h"
#include "BVCore/Guards/FlagSetRAII.h"
#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Guards/ValueRAII.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace bv;

TEST(Guards, TheActionRunsAtMostOnce)
{
    // The number is the count of calls after the guard's scope has ended. Dismissing leaves 0,
    // finalizing twice still gives 1, and a guard that was moved from leaves the single call to
    // its new owner.
    const std::pair<void (*)(FunctionRAII&), int> cases[] = {
        {[](FunctionRAII&) {}, 1},
        {[](FunctionRAII& guard) { guard.dismiss(); }, 0},
        {[](FunctionRAII& guard) { guard.finalize(), guard.finalize(); }, 1},
        {[](FunctionRAII& guard) { const FunctionRAII other(std::move(guard)); }, 1},
    };
    for (const auto& [use, expected] : cases) {
        int calls = 0;
        {
            FunctionRAII guard([&] { ++calls; });
            use(guard);
        }
        EXPECT_EQ(calls, expected);
    }
    // An exception of the action reaches the caller of finalize(). The temporary is destroyed
    // while that exception is under way, so a second throwing call from its destructor would end
    // the program.
    EXPECT_THROW(FunctionRAII([] { throw 1; }).finalize(), int);
    EXPECT_FALSE(FunctionRAII(nullptr).isValid());
}

TEST(Guards, UndoTheirChange)
{
    enum Mode { Busy = 1, Locked = 2 };
    std::string text = "before";
    int depth = 0;
    Flags<Mode> modes = Locked;
    {
        ValueRAII value(text, "during");
        // The duty to restore moves along: the text must stay "during" until the block ends and be
        // set back once, by the new owner.
        const ValueRAII moved(std::move(value));
        const CounterRAII counter(depth);
        const FlagSetRAII flag(modes, Busy);
        // The flag is added to what was set before: Locked 2 with Busy 1 gives 3, and removing
        // Busy later leaves 2.
        EXPECT_EQ(std::tuple(text, depth, modes.toUnderlying()), std::tuple("during", 1, 3u));
    }
    EXPECT_EQ(std::tuple(text, depth, modes.toUnderlying()), std::tuple("before", 0, 2u));
}

namespace {

std::string describeFailureOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        // The description has to be made inside the handler, since there is no current exception
        // after it.
        return describeCurrentException();
    }
    return "nothing thrown";
}

} // namespace

// Stands outside the unnamed namespace so that its printed name is the bare one expected below.
struct GuardsTestFailure {};

TEST(Guards, FailuresOfTheStandardLibraryAreToldInWordsAndOwnTextsAsTheyStand)
{
    // The first two sizes exceed what a vector can ever hold, so the library refuses them with a
    // length_error before it asks for memory.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { std::vector<double>(static_cast<std::size_t>(-1) / 2); },
         "The task asks for more elements than the machine can hold"},
        {[] { std::vector<char>().reserve(static_cast<std::size_t>(-1)); },
         "The task asks for more elements than the machine can hold"},
        {[] { throw std::bad_alloc(); }, "The task needs more memory than the machine has"},
        {[] { (void)std::stod(",5"); }, "A text that should be a number is none"},
        {[] { (void)std::stod("abc"); }, "A text that should be a number is none"},
        {[] { (void)std::stoi("99999999999"); }, "A number is too large for the kind of value that holds it"},
        {[] { (void)std::stod("1e400"); }, "A number is too large for the kind of value that holds it"},
        {[] { (void)std::vector<int>(3).at(5); }, "An internal fault stopped the task (a look-up outside a list)"},
        {[] { (void)std::map<int, int>().at(1); }, "An internal fault stopped the task (a look-up outside a list)"},
        {[] { (void)std::string("abc").substr(9); }, "An internal fault stopped the task (a look-up outside a list)"},
        {[] { (void)std::optional<int>().value(); }, "An internal fault stopped the task"},
        {[] { std::function<void()>()(); }, "An internal fault stopped the task"},
        {[] { throw GuardsTestFailure(); }, "An internal fault stopped the task (GuardsTestFailure)"},
        // This system's own texts are sentences, whatever the standard type that carries them.
        {[] { throw std::runtime_error("The mesh is empty"); }, "The mesh is empty"},
        {[] { throw std::length_error("A message of 9 bytes does not fit a frame"); },
         "A message of 9 bytes does not fit a frame"},
        {[] { throw std::invalid_argument("\"filter.txt\" names no folder"); }, "\"filter.txt\" names no folder"},
        {[] { throw std::out_of_range("Port 3 lies outside the ports 1 to 2"); },
         "Port 3 lies outside the ports 1 to 2"},
        {[] { throw std::string("a thrown text"); }, "a thrown text"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(describeFailureOf(body), expected);
}
