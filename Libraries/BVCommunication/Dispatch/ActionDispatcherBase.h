#pragma once

#include "BVCommunication/Export.h"
#include "BVCommunication/MessageType.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bv {

class ActionHandleConnector;
class JsonDocument;

/// Runs the handlers that are registered for a request's action, one request at a time. "Ping" is answered without
/// waiting, so a process stays reachable during a long action. What a handler throws becomes a failed ReturnMessage.
///
/// Connectors may be added and removed at any time, from any thread. But one that another thread may be about to run
/// must not be destroyed.
class BV_COMMUNICATION_EXPORT ActionDispatcherBase {
public:
    enum InsertFlag : uint64_t {
        /// An action is shared only by connectors that were all added with this. The first one's reply counts.
        AllowMultipleHandlers = 1
    };
    using InsertFlags = Flags<InsertFlag>;

    ActionDispatcherBase() = default;
    virtual ~ActionDispatcherBase();

    /// Registers the connector, which stays the caller's, for all of its actions; or for none, and logs why.
    bool add(ActionHandleConnector* connector, InsertFlags flags = {});
    void remove(ActionHandleConnector* connector);

    /// Reads the action from the request. One that is missing or unknown is answered with a failed ReturnMessage.
    std::string dispatch(JsonDocument& document, MessageType type);
    std::string dispatch(const std::string& json, MessageType type);

    /// The reply is empty, and `handled` false, when no handler takes the action over this route.
    /// Like all of the above, throws std::system_error when a handler calls it on its own thread.
    std::string dispatch(const std::string& action, JsonDocument& document, bool& handled, MessageType type);
    std::string dispatch(const std::string& action, JsonDocument& document, MessageType type);

    /// For callers that already run inside a dispatch: takes no lock, and doesn't answer "Ping".
    std::string dispatchLocked(const std::string& action, JsonDocument& document, bool& handled, MessageType type);

    /// For a service library's exports. The reply is released with delete[].
    [[nodiscard]] char* dispatchWrapper(const char* json, const char* senderAddress, MessageType type);

    /// For the connectors that are added later and name no types. An empty set is refused.
    void setDefaultMessageTypes(MessageTypes types);
    MessageTypes getDefaultMessageTypes() const { return m_defaultMessageTypes; }

protected:
    virtual std::string dispatchImpl(const std::string& action, JsonDocument& document, bool& handled,
                                     MessageType type);

private:
    class DispatchLock;

    /// Numbered in order, so that a running dispatch can tell which came after its start.
    struct Registration {
        uint64_t number;
        ActionHandleConnector* connector;
    };

    struct HandlerEntry {
        std::vector<Registration> registrations;
        bool allowsMultipleHandlers;
    };

    /// Registers the connector, or says why not.
    std::string tryToAdd(ActionHandleConnector& connector, bool allowsMultipleHandlers);
    /// The first connector for the action and type that is numbered above `previous` and up to `last`; or none.
    Registration findNext(const std::string& action, MessageType type, uint64_t previous, uint64_t last) const;

    std::mutex m_dispatchMutex;
    std::atomic<std::thread::id> m_dispatchingThread;
    std::atomic<MessageTypes> m_defaultMessageTypes = SecureMessageTypes;

    /// Guards the table, and is never held while a handler runs.
    mutable std::mutex m_tableMutex;
    std::map<std::string, HandlerEntry> m_handlers;
    std::atomic<uint64_t> m_lastNumber = 0;
};

} // namespace bv
