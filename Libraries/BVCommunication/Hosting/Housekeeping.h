#pragma once

#include "BVCommunication/Export.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"

#include <optional>
#include <string>

// The requests and replies that every service has in common: pings, log flags and load figures.

namespace bv {

class ServiceInitData;
class SystemInformation;

/// A request to which the other members can be added.
BV_COMMUNICATION_EXPORT JsonDocument makeRequest(std::string_view action);

/// Executes a request and logs the exchange. Empty when the transfer fails.
BV_COMMUNICATION_EXPORT std::optional<std::string>
executeRequest(const std::string& receiver, const JsonDocument& request, int timeout = msg::NoticeTimeout);

/// The same for a request that holds a secret, or whose failure is expected: nothing is logged.
BV_COMMUNICATION_EXPORT std::optional<std::string>
executeUnlogged(const std::string& receiver, const JsonDocument& request, int timeout = msg::NoticeTimeout);

/// Sends the action, with a service's ID and session, to that service's site session service.
BV_COMMUNICATION_EXPORT std::optional<std::string> reportToSessionService(std::string_view action,
                                                                          const ServiceInitData& service);

/// The receiver's answer, which is actions::Ping when it is well. Empty when the transfer fails.
BV_COMMUNICATION_EXPORT std::optional<std::string> sendPing(const std::string& receiver,
                                                            int timeout = msg::NoticeTimeout);

/// Appends the names of this process's log flags.
BV_COMMUNICATION_EXPORT void addLogFlags(JsonDocument& document, std::string_view key);

/// Makes the flags that the member names those of this process.
BV_COMMUNICATION_EXPORT void applyLogFlags(const JsonDocument& document, std::string_view key);

/// Appends the processor and memory load of the machine and of this process.
BV_COMMUNICATION_EXPORT void addSystemLoad(JsonDocument& document, SystemInformation& information);

} // namespace bv
