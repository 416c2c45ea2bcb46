/*
 * Turns the exception being handled into a text for the user. describeCurrentException throws it
 * again to sort it by type, and two tests on its text tell the standard library's wording from the
 * program's own. catchAll runs a body, and logs and returns that text if the body throws.
 */
#include "BVCore/Guards/CatchAll.h"

#include "BVCore/Logging/Log.h"

#include <algorithm>
#include <any>
#include <cstdlib>
#include <cxxabi.h>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

namespace bv {

namespace {

constexpr char internalFault[] = "An internal fault stopped the task";

std::string describeCurrentExceptionType()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return internalFault;
    // The demangler allocates the name with malloc, hence free. It gives null on failure, and then
    // the raw name is used. A thrown int ends as "An internal fault stopped the task (int)".
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return std::string(internalFault) + " (" + (name ? name.get() : type->name()) + ")";
}

/// The standard library's own texts name its functions ("vector::_M_default_append", "map::at", "stod",
/// "basic_string::substr: __pos (which is 9) > this->size() (which is 3)") and tell a user nothing; the texts of
/// this system are sentences.
bool isLibraryText(std::string_view text)
{
    const std::string_view firstWord = text.substr(0, text.find(' '));
    // A text without a space is its own first word, so "stod" and an empty text count as library
    // texts. The last test catches sentences such as "cannot create std::vector larger than
    // max_size()".
    return firstWord.size() == text.size() || firstWord.find("::") != std::string_view::npos ||
           text.find("max_size()") != std::string_view::npos;
}

/// What a std::stoi, std::stod and their kin name themselves by when their text is no number or too large.
bool isNumberReading(std::string_view text)
{
    constexpr std::string_view readers[] = {"stoi", "stol", "stoll", "stoul", "stoull", "stof", "stod", "stold"};
    return std::ranges::find(readers, text) != std::end(readers);
}

} // namespace

std::string describeCurrentException()
{
    try {
        // Needs an exception in handling, as a bare throw without one ends the program. Handlers
        // are tried from the top, so derived types stand before their bases: length_error,
        // invalid_argument and out_of_range before logic_error, bad_any_cast before bad_cast.
        throw;
    } catch (const std::bad_alloc&) {
        return "The task needs more memory than the machine has";
    } catch (const std::length_error& error) {
        if (isLibraryText(error.what()))
            return "The task asks for more elements than the machine can hold";
        return error.what();
    } catch (const std::invalid_argument& error) {
        if (isNumberReading(error.what()))
            return "A text that should be a number is none";
        return error.what();
    } catch (const std::out_of_range& error) {
        // Must come before isLibraryText, which also accepts a lone "stoi" and would report a
        // look-up instead.
        if (isNumberReading(error.what()))
            return "A number is too large for the kind of value that holds it";
        if (isLibraryText(error.what()))
            return std::string(internalFault) + " (a look-up outside a list)";
        return error.what();
    } catch (const std::bad_function_call&) {
        return internalFault;
    } catch (const std::bad_optional_access&) {
        return internalFault;
    } catch (const std::bad_variant_access&) {
        return internalFault;
    } catch (const std::bad_any_cast&) {
        return internalFault;
    } catch (const std::bad_cast&) {
        return internalFault;
    } catch (const std::bad_weak_ptr&) {
        return internalFault;
    } catch (const std::logic_error& error) {
        if (isLibraryText(error.what()))
            return internalFault;
        return error.what();
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
        // Building a std::string from a null pointer is undefined, so a thrown null gives an empty
        // text.
        return text ? text : "";
    } catch (const abi::__forced_unwind&) {
        throw; // The thread is being ended, which must not be stopped.
    } catch (...) {
        return describeCurrentExceptionType();
    }
}

std::optional<std::string> catchAll(std::string_view functionName, const std::function<void()>& body)
{
    try {
        // An empty function throws bad_function_call here, inside the try, and is reported like
        // other failures.
        body();
        return std::nullopt;
    } catch (...) {
        // A forced unwind is thrown on out of this call, so it passes through catchAll unlogged.
        std::string description = describeCurrentException();
        BV_LOG_AS(functionName, ERROR_LOG, description);
        return description;
    }
}

} // namespace bv
