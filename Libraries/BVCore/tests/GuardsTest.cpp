#include "BVCore/Guards/CounterRAII.h"
#include "BVCore/Guards/FlagSetRAII.h"
#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Guards/ValueRAII.h"

#include <gtest/gtest.h>

using namespace bv;

TEST(Guards, TheActionRunsAtMostOnce)
{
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
        const ValueRAII moved(std::move(value));
        const CounterRAII counter(depth);
        const FlagSetRAII flag(modes, Busy);
        EXPECT_EQ(std::tuple(text, depth, modes.toUnderlying()), std::tuple("during", 1, 3u));
    }
    EXPECT_EQ(std::tuple(text, depth, modes.toUnderlying()), std::tuple("before", 0, 2u));
}
