#pragma once

#include "BVCommunication/Export.h"
#include "BVCommunication/MessageType.h"

#include <functional>
#include <list>
#include <memory>
#include <string>

namespace bv {

class ActionDispatcherBase;
class JsonDocument;

/// One action name or several, as an argument.
struct ActionNames {
    ActionNames(const char* name) : names{name} {}
    ActionNames(std::string name) : names{std::move(name)} {}
    ActionNames(std::initializer_list<std::string> list) : names(list) {}
    ActionNames(std::list<std::string> list) : names(std::move(list)) {}

    std::list<std::string> names;
};

/// Binds a handler to action names. Once a dispatcher has accepted it, it stays registered until it ends.
class BV_COMMUNICATION_EXPORT ActionHandleConnector {
public:
    /// Gives the reply text for a request.
    using Handler = std::function<std::string(JsonDocument&)>;

    /// Without message types, it takes the default of the dispatcher to which it is added.
    ActionHandleConnector(ActionNames actions, Handler handler, MessageTypes types = {});
    /// Registers at once, as the only handler of its actions.
    ActionHandleConnector(ActionNames actions, Handler handler, ActionDispatcherBase* dispatcher,
                          MessageTypes types = {});
    virtual ~ActionHandleConnector();

    ActionHandleConnector(const ActionHandleConnector&) = delete;
    ActionHandleConnector& operator=(const ActionHandleConnector&) = delete;

    /// Calls the handler, which may destroy this connector.
    virtual std::string forwardDispatch(JsonDocument& document);

    bool mayDispatch(MessageTypes types) const { return m_messageTypes.hasAny(types); }
    const std::list<std::string>& actionNames() const { return m_actionNames; }

    void removeFromDispatcher();

private:
    friend class ActionDispatcherBase;

    void forgetActionDispatcher() { m_dispatcher = nullptr; }

    ActionDispatcherBase* m_dispatcher = nullptr;
    std::list<std::string> m_actionNames;
    MessageTypes m_messageTypes;
    std::shared_ptr<Handler> m_handler;
};

} // namespace bv
