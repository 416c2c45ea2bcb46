#pragma once

#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessageStream.h"

/// The log macros take a text or a chain of values, and evaluate it only when their flag is enabled:
///
///     BV_LOG_ERROR("Entity not found: " + name);
///     BV_LOG_DETAILED("Read " << count << " nodes");
///
/// The record names the calling function by its qualified name; inside a lambda, the enclosing function.
#define BV_LOG_INFO(...) BV_LOG(::bv::INFORMATION_LOG, __VA_ARGS__)
#define BV_LOG_DETAILED(...) BV_LOG(::bv::DETAILED_LOG, __VA_ARGS__)
#define BV_LOG_WARNING(...) BV_LOG(::bv::WARNING_LOG, __VA_ARGS__)
#define BV_LOG_ERROR(...) BV_LOG(::bv::ERROR_LOG, __VA_ARGS__)
#define BV_LOG_TEST(...) BV_LOG(::bv::TEST_LOG, __VA_ARGS__)

#define BV_LOG(flag, ...) BV_LOG_AS(BV_FUNCTION_NAME, flag, __VA_ARGS__)

/// Logs under the given function name, as helpers do on behalf of their callers.
#define BV_LOG_AS(function, flag, ...)                                                                                 \
    do {                                                                                                               \
        if (::bv::LogDispatcher::mayLog(flag))                                                                         \
            ::bv::LogDispatcher::instance().dispatch(::bv::LogMessageStream(function, flag) << __VA_ARGS__);           \
    } while (false)

/// Records that are meant for the user, and that no flag filters out.
#define BV_USER_LOG_INFO(...) BV_USER_LOG_AS(BV_FUNCTION_NAME, ::bv::INFORMATION_LOG, __VA_ARGS__)
#define BV_USER_LOG_WARNING(...) BV_USER_LOG_AS(BV_FUNCTION_NAME, ::bv::WARNING_LOG, __VA_ARGS__)
#define BV_USER_LOG_ERROR(...) BV_USER_LOG_AS(BV_FUNCTION_NAME, ::bv::ERROR_LOG, __VA_ARGS__)

#define BV_USER_LOG_AS(function, flag, ...)                                                                            \
    ::bv::LogDispatcher::instance().dispatchUserLog(::bv::LogMessageStream(function, flag) << __VA_ARGS__)

#define BV_FUNCTION_NAME ::bv::qualifiedFunctionName(__PRETTY_FUNCTION__)

namespace bv {

/// Reduces a signature as the compiler spells it, "void bv::Table<T>::clear() [with T = int]", to "bv::Table::clear".
BV_CORE_EXPORT std::string qualifiedFunctionName(std::string_view signature);

} // namespace bv
