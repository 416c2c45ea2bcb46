/*
 * Handles what a user does in the project tree's graphics editor. Clicks and new connections go to
 * the entity handler, which works on the tree itself. A double click looks up the entity behind
 * the item and goes on to the open requests, the same ones that serve the opening of selected
 * items. Changes of the graphics are not applied here but passed on to the model service.
 */
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalDocumentItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "ProjectTreeService/Service/Application.h"

namespace projectTree {

bv::ReturnMessage Application::graphicsItemRequested(const bv::GraphicsItemDropEvent&)
{
    BV_LOG_WARNING("Unexpected graphics item request");
    return bv::ReturnMessage::failed();
}

bv::ReturnMessage Application::graphicsItemClicked(const bv::GraphicsClickEvent& event)
{
    // Only the expander reacts to a single click; a click on another part of an item is still
    // answered with ok.
    if (EntityHandler::isExpander(event.getElementName()))
        m_entityHandler.expandCollapseSubtree(event, bv::ModelServiceAPI::getGraphicsItemMap(event.getEditorName()));
    return bv::ReturnMessage::ok();
}

bv::ReturnMessage Application::graphicsItemDoubleClicked(const bv::GraphicsDoubleClickEvent& event)
{
    bv::EntityInformation item;
    if (!bv::ModelServiceAPI::getEntityInformation(event.getItemUid(), item)) {
        const std::string text =
            "Could not determine entity information for entity { \"EntityID\": " + std::to_string(event.getItemUid()) +
            " }";
        BV_LOG_ERROR(text);
        return bv::ReturnMessage::failed(text);
    }

    // The class name stored with the entity picks the request. An entity of a third class falls
    // through to ok, so a double click on it does nothing and is no error.
    if (item.getEntityType() == bv::EntityBlockHierarchicalProjectItem::className())
        return requestToOpenProject(item);
    if (item.getEntityType() == bv::EntityBlockHierarchicalDocumentItem::className())
        return requestToOpenDocument(item);
    return bv::ReturnMessage::ok();
}

bv::ReturnMessage Application::graphicsConnectionRequested(const bv::GraphicsConnectionDropEvent& event)
{
    const bv::GraphicsConnectionCfg& connection = event.getConnectionCfg();
    // A connection with a loose end is turned down with an ok that carries a text, not with a
    // failure, and the entity handler never sees it.
    if (!connection.hasOrigin() || !connection.hasDestination())
        return bv::ReturnMessage::ok("Connections are only allowed between items");
    m_entityHandler.addConnection(connection);
    return bv::ReturnMessage::ok();
}

bv::ReturnMessage Application::graphicsChangeEvent(const bv::GraphicsChangeEvent& event)
{
    // The event is const, so the forwarding mark is set on a copy, and before the copy is turned
    // into the message.
    bv::GraphicsChangeEvent forwarded = event;
    forwarded.setForwarding();
    sendMessage(false, bv::serviceNames::Model, createChangeEventDocument(forwarded));
    return bv::ReturnMessage::ok();
}

} // namespace projectTree
