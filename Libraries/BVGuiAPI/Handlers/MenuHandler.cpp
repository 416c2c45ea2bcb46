/*
 * Answers the client's request for a context menu: the event is read from the request and given to
 * the virtual method, and the menu that comes back is returned as JSON in a successful reply.
 */
#include "BVGuiAPI/Handlers/MenuHandler.h"

#include "BVCore/Logging/Log.h"
#include "BVGuiAPI/Handlers/EventDocument.h"

namespace bv {

MenuHandler::MenuHandler(ActionDispatcherBase* dispatcher) : m_actionHandler(dispatcher)
{
    // The action takes one handler per dispatcher. A second one is refused: it is still
    // constructed, but gets no requests and logs the error.
    if (!m_actionHandler.connectAction(actions::uiEvent::CreateContextMenu, this, &MenuHandler::handleMenuRequested,
                                       SecureMessageTypes))
        BV_LOG_ERROR("Failed to register context menu request handler");
}

JsonDocument MenuHandler::createMenuRequestedDocument(const MenuRequestEvent& event)
{
    return intern::createEventDocument(actions::uiEvent::CreateContextMenu, event);
}

MenuCfg MenuHandler::menuRequested(const MenuRequestEvent&)
{
    BV_LOG_WARNING("Menu requested, handler in use, request not implemented, returning empty menu");
    return {};
}

ReturnMessage MenuHandler::handleMenuRequested(JsonDocument& request)
{
    return ReturnMessage::ok(menuRequested(intern::readEvent<MenuRequestEvent>(request)).toJson());
}

} // namespace bv
