#pragma once

#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCommunication/Dispatch/ActionHandleConnectorContainer.h"
#include "BVCommunication/Dispatch/ActionHandlerFunctionWrapper.h"

namespace bv {

/// The base, or a member, of an object that handles actions. What it connects stays registered while it lives.
///
///     connectAction(actions::lifecycle::Run, this, &Application::handleRun);
class ActionHandler {
public:
    using InsertFlags = ActionDispatcherBase::InsertFlags;

    /// Null stands for the process's dispatcher.
    explicit ActionHandler(ActionDispatcherBase* dispatcher = nullptr)
        : m_dispatcher(dispatcher ? dispatcher : &ActionDispatcher::instance())
    {}

    ActionHandler(const ActionHandler&) = delete;
    ActionHandler& operator=(const ActionHandler&) = delete;

    /// False when the dispatcher refuses the handler. Without message types it takes the dispatcher's default.
    bool connectAction(ActionNames actions, ActionHandleConnector::Handler handler, MessageTypes types = {},
                       InsertFlags flags = {})
    {
        auto connector = std::make_shared<ActionHandleConnector>(std::move(actions), std::move(handler), types);
        if (!m_dispatcher->add(connector.get(), flags))
            return false;
        m_connectors.store(std::move(connector));
        return true;
    }

    /// For the shapes of member function, see intern::ActionHandlerFunctionWrapper.
    template <typename Object, typename Member>
    requires std::is_member_function_pointer_v<Member>
    bool connectAction(ActionNames actions, Object* object, Member member, MessageTypes types = {},
                       InsertFlags flags = {})
    {
        return connectAction(std::move(actions), intern::ActionHandlerFunctionWrapper<Member>::wrap(member, object),
                             types, flags);
    }

private:
    ActionDispatcherBase* m_dispatcher;
    ActionHandleConnectorContainer m_connectors;
};

} // namespace bv
