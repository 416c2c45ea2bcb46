#pragma once

#include "BVCommunication/MessageType.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace bv::intern {

struct TransferFailure {
    std::string message;
    std::string detail;
};

/// No transfer was attempted, for a reason that lies in this process.
struct UnsendableRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Posts requests to service hosts, for one thread at a time, and keeps its connections open until it ends.
/// It never logs, so the forwarding of log records can use it without coming back to itself.
class HttpsClient {
public:
    /// Throws UnsendableRequest.
    HttpsClient();

    /// Appends the reply to `response`, which a failure leaves as it was. Throws UnsendableRequest.
    std::optional<TransferFailure> post(const std::string& receiver, MessageType type, const std::string& message,
                                        std::string& response, std::chrono::seconds timeLimit);

private:
    std::unique_ptr<void, void (*)(void*)> m_handle;
};

} // namespace bv::intern
