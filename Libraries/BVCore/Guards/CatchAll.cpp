#include "BVCore/Guards/CatchAll.h"

#include "BVCore/Logging/Log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace bv {

namespace {

std::string describeCurrentExceptionType()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type)
        return "Unknown exception";
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return std::string("Exception of type ") + (name ? name.get() : type->name());
}

} // namespace

std::string describeCurrentException()
{
    try {
        throw;
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (const std::string& text) {
        return text;
    } catch (const char* text) {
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
        body();
        return std::nullopt;
    } catch (...) {
        std::string description = describeCurrentException();
        BV_LOG_AS(functionName, ERROR_LOG, description);
        return description;
    }
}

} // namespace bv
