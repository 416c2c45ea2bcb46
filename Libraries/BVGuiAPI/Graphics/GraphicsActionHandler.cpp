/*
 * Routes five kinds of graphics event from the dispatcher to virtual methods and builds the
 * request documents for the same events. The constructor connects each action to its method, and a
 * request is then read into its typed event, handled, and answered with the method's reply as
 * JSON. The static create methods use the same action names, so both directions stay matched.
 */
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"

#include "BVGuiAPI/Handlers/EventDocument.h"

namespace bv {

template <typename Event>
void GraphicsActionHandler::connectEvent(const char* action,
                                         ReturnMessage (GraphicsActionHandler::*receive)(const Event&))
{
    // The handler keeps a bare pointer to this object, so the object must stay at its address
    // while the action is connected.
    const auto handle = [this, receive](JsonDocument& request) {
        return (this->*receive)(intern::readEvent<Event>(request)).toJson();
    };
    m_actionHandler.connectAction(action, handle, SecureMessageTypes);
}

GraphicsActionHandler::GraphicsActionHandler(ActionDispatcherBase* dispatcher) : m_actionHandler(dispatcher)
{
    // These pointers name virtual methods and are resolved at the call, so overrides of a derived
    // class are reached although it is not yet constructed here.
    connectEvent(actions::uiEvent::GraphicsItemRequested, &GraphicsActionHandler::graphicsItemRequested);
    connectEvent(actions::uiEvent::GraphicsItemClicked, &GraphicsActionHandler::graphicsItemClicked);
    connectEvent(actions::uiEvent::GraphicsItemDoubleClicked, &GraphicsActionHandler::graphicsItemDoubleClicked);
    connectEvent(actions::uiEvent::GraphicsConnectionRequested, &GraphicsActionHandler::graphicsConnectionRequested);
    connectEvent(actions::uiEvent::GraphicsChanged, &GraphicsActionHandler::graphicsChangeEvent);
}

JsonDocument GraphicsActionHandler::createItemRequestedDocument(const GraphicsItemDropEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::GraphicsItemRequested, event);
}

JsonDocument GraphicsActionHandler::createItemClickedDocument(const GraphicsClickEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::GraphicsItemClicked, event);
}

JsonDocument GraphicsActionHandler::createItemDoubleClickedDocument(const GraphicsDoubleClickEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::GraphicsItemDoubleClicked, event);
}

JsonDocument GraphicsActionHandler::createConnectionRequestedDocument(const GraphicsConnectionDropEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::GraphicsConnectionRequested, event);
}

JsonDocument GraphicsActionHandler::createChangeEventDocument(const GraphicsChangeEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::GraphicsChanged, event);
}

} // namespace bv
