#include "BVCommunication/Dispatch/ActionHandleConnector.h"

#include "BVCommunication/Dispatch/ActionDispatcherBase.h"

namespace bv {

ActionHandleConnector::ActionHandleConnector(ActionNames actions, Handler handler, MessageTypes types)
    : m_actionNames(std::move(actions.names)), m_messageTypes(types),
      m_handler(std::make_shared<Handler>(std::move(handler)))
{
    m_actionNames.unique();
}

ActionHandleConnector::ActionHandleConnector(ActionNames actions, Handler handler, ActionDispatcherBase* dispatcher,
                                             MessageTypes types)
    : ActionHandleConnector(std::move(actions), std::move(handler), types)
{
    dispatcher->add(this);
}

ActionHandleConnector::~ActionHandleConnector()
{
    removeFromDispatcher();
}

std::string ActionHandleConnector::forwardDispatch(JsonDocument& document)
{
    const std::shared_ptr<Handler> keptAlive = m_handler;
    return (*keptAlive)(document);
}

void ActionHandleConnector::removeFromDispatcher()
{
    if (m_dispatcher)
        m_dispatcher->remove(this);
}

} // namespace bv
