#pragma once

#include "BVCommunication/Export.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace bv {

/// Builds and parses the frames of the websocket between the desktop client and the relay, and matches responses to
/// the requests that wait for them. Each end holds one, which any thread may use.
///
/// A frame is three lines (its kind, the receiver's URL and the message id) and then the payload, with nothing escaped.
class BV_COMMUNICATION_EXPORT RelayedMessageHandler {
public:
    enum RequestType {
        Response = 0,
        Execute = 1,
        Queue = 2,
        Control = 3,
        Invalid = 4 ///< A malformed frame. It has been logged, and is to be ignored.
    };

    struct Request {
        std::string receiverUrl;
        RequestType type = Invalid;
        uint64_t messageId = 0;
        std::string message;
    };

    /// The id counts as waiting until its response is grabbed. False when no id is free.
    bool createExecuteRequest(std::string_view receiverUrl, std::string_view message, std::string& frame,
                              uint64_t& messageId);
    std::string createQueueRequest(std::string_view receiverUrl, std::string_view message) const;
    std::string createResponseRequest(std::string_view receiverUrl, std::string_view message, uint64_t messageId) const;
    std::string createControlRequest(std::string_view message) const;

    /// A response that is awaited leaves its payload here, for `grabResponse`. Any response comes back with the id 0.
    /// The payload is taken out of the frame, not copied.
    Request requestReceived(std::string frame);

    bool isWaitingForResponse(uint64_t messageId) const;

    /// Also counts the responses that have arrived but have not been grabbed.
    bool anyWaitingForResponse() const;

    /// Gives the response, or an empty text when it has not arrived, and forgets the id.
    std::string grabResponse(uint64_t messageId);

private:
    struct ResponseEntry {
        bool received = false;
        std::string response;
    };

    bool nextMessageId(uint64_t& messageId);
    bool storeResponse(Request& response);

    mutable std::mutex m_mutex;
    uint64_t m_currentMessageId = 0;
    std::map<uint64_t, ResponseEntry> m_responseData;
};

} // namespace bv
