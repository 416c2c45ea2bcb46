#pragma once

#include "BVCommunication/Export.h"
#include "BVCommunication/MessageType.h"

#include <list>
#include <string>

/// Requests to other processes: JSON, posted over HTTPS to a receiver given as "host:port".
///
/// Execute and Queue requests need BRAVINE_CA_CERT, BRAVINE_SERVER_CERT and BRAVINE_SERVER_CERT_KEY. One-way requests
/// need only the authority, and also look for it in "Certificates/ca.pem" beside the program and in the deployment
/// below BRAVINE_DEV_ROOT.
namespace bv::msg {

enum RequestFlag : uint64_t {
    NoConnectionReuse = 1, ///< Closes the thread's connections, and uses one for this request alone.
    LogRequest = 2,        ///< Logs the request and its outcome.
    ExitOnFailure = 4      ///< A failed transfer ends the process with AppExitCode::SendFailed.
};

BV_FLAG_OPERATORS(RequestFlag)

using RequestFlags = Flags<RequestFlag>;

/// Time limits are in seconds, for the whole transfer. The usual one lets a long solve finish.
inline constexpr int DefaultTimeout = 30'000;
/// For pings, and for notices that the receiver answers without long work.
inline constexpr int NoticeTimeout = 30;
/// Stands, as any limit below 1 does, for BRAVINE_GLOBAL_TIMEOUT.
inline constexpr int GlobalTimeout = 0;

/// Sends a request, waits, and appends the reply to `response`. Each thread keeps its connections for its next calls.
///
/// True when a reply came, whatever it says, and, without sending, when the receiver is the sender. An HTTP error
/// without any text is no reply.
BV_COMMUNICATION_EXPORT bool send(const std::string& sender, const std::string& receiver, MessageType type,
                                  const std::string& message, std::string& response, int timeout = DefaultTimeout,
                                  RequestFlags flags = {});

/// Sends in the background. Replies are dropped, and failures logged. The requests of different calls are not ordered.
BV_COMMUNICATION_EXPORT void sendAsync(const std::string& sender, const std::string& receiver, MessageType type,
                                       std::string message, int timeout = DefaultTimeout, RequestFlags flags = {});

/// The same, to one receiver after the other.
BV_COMMUNICATION_EXPORT void sendAsync(const std::string& sender, const std::list<std::string>& receivers,
                                       MessageType type, std::string message, int timeout = DefaultTimeout,
                                       RequestFlags flags = {});

/// Describes the last failed transfer of any thread. A later success leaves it as it is.
BV_COMMUNICATION_EXPORT std::string getLastError();

} // namespace bv::msg
