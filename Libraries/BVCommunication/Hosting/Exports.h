#pragma once

#include "BVCommunication/Export.h"
#include "BVCommunication/MessageType.h"
#include "BVSystem/Processes/ServiceExports.h"

#include <functional>
#include <string>
#include <string_view>

/// What the Exports.cpp of every service library needs.
namespace bv::exports {

/// Runs the body of `init`, which returns an exit code. Any code but 0 ends the process, and so does an exception,
/// with AppExitCode::GeneralError or, when it is no standard one, UnknownError. Otherwise the result is 0.
BV_COMMUNICATION_EXPORT int initialize(const std::function<int()>& body);

/// A copy for the host: a reply, which comes back to `release`, or the URL, which it keeps.
[[nodiscard]] BV_COMMUNICATION_EXPORT char* copyText(std::string_view text);
BV_COMMUNICATION_EXPORT void release(char* reply);

/// A copy of the body's result. What it throws is logged under the function name, and answered with "ERROR: <text>".
[[nodiscard]] BV_COMMUNICATION_EXPORT char* reply(std::string_view functionName,
                                                  const std::function<std::string()>& body);

/// The reply of the process's ActionDispatcher.
[[nodiscard]] BV_COMMUNICATION_EXPORT char* dispatch(const char* message, MessageType type);

} // namespace bv::exports

/// Defines performAction, queueAction and deallocateData of a library whose actions are connected to the
/// ActionDispatcher. A library that also serves clients without a certificate adds performActionOneWayTLS.
#define BV_DEFINE_DISPATCHING_EXPORTS                                                                                  \
    char* performAction(const char* message, const char*)                                                              \
    {                                                                                                                  \
        return bv::exports::dispatch(message, bv::MessageType::Execute);                                               \
    }                                                                                                                  \
    char* queueAction(const char* message, const char*)                                                                \
    {                                                                                                                  \
        return bv::exports::dispatch(message, bv::MessageType::Queue);                                                 \
    }                                                                                                                  \
    void deallocateData(char* reply)                                                                                   \
    {                                                                                                                  \
        bv::exports::release(reply);                                                                                   \
    }
