/*
 * Keeps a connecting line in two places: its ends are plain members, and its look lives in
 * properties. A GraphicsConnectionCfg carries both, so setConnectionCfg spreads one over members
 * and properties, and getConnectionCfg puts it together again. createConnectionItem turns that
 * state into a show or hide request and sends it to the viewer. The property names are the link
 * between createProperties and the accessors, so createProperties must have run before the look is
 * read or written.
 */
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"

#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/Painters/StyleRefPainter2D.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

namespace bv {

BV_REGISTER_ENTITY(EntityBlockConnection);

EntityBlockConnection::EntityBlockConnection(UID id, EntityBase* parent, EntityObserver* observer,
                                             ModelState* modelState)
    : DiagramEntity(id, parent, observer, modelState)
{
    setDefaultIcon("Default/connection");
    addDefaultVisualizationTypes(VisualisationTypes::GraphicsConnection);
    // The ends name their blocks by UID, so a plain copy would still refer to the same two blocks.
    setDefaultIsCopyable(false);
}

// The names given here are lookup keys for getConnectionCfg, setConnectionCfg and the line shape
// accessors, so a rename has to be made in those places too.
void EntityBlockConnection::createProperties()
{
    const PropertyDefiner settings(getProperties(), "Settings", "default");
    settings.addPainter("Line Painter",
                        std::make_unique<StyleRefPainter2D>(ColorStyleValueEntry::GraphicsItemBorderColor));
    settings.addDouble("Line Width", 2.0);
    // The entries are parsed by stringToLineStyle and written back through toString, so their
    // spelling must match what these two use. The same holds for "Line Shape" with stringToShape
    // and shapeToString.
    settings.addSelection("Line Style", {"None", "Solid", "Dotted", "Dashed", "Dash Dot", "Dash Dot Dot"}, "Solid");
    settings.addSelection("Line Shape", {"DirectLine", "SmoothLine", "XYLine", "YXLine", "AutoXYLine"}, "DirectLine");
}

// Builds a new description from the current members and properties at each call, so a later change
// to the entity needs another call.
GraphicsConnectionCfg EntityBlockConnection::getConnectionCfg() const
{
    GraphicsConnectionCfg connection(m_origin.block, m_origin.connector, m_destination.block, m_destination.connector);
    connection.setUid(getEntityID());
    connection.setOriginPos(m_origin.x, m_origin.y);
    connection.setDestinationPos(m_destination.x, m_destination.y);
    // The description gets a painter of its own, and the one held by the property stays with the
    // entity.
    connection.setLinePainter(PropertyHelper::getPainterPropertyValue(this, "Line Painter")->createCopy());
    connection.setLineWidth(PropertyHelper::getDoublePropertyValue(this, "Line Width"));
    connection.setLineStyle(stringToLineStyle(PropertyHelper::getSelectionPropertyValue(this, "Line Style")));
    connection.setLineShape(getLineShape());
    return connection;
}

// The counterpart of getConnectionCfg. The UID in the description is ignored, so one made for
// another line can be applied here without changing this entity's identity.
void EntityBlockConnection::setConnectionCfg(const GraphicsConnectionCfg& connection)
{
    PropertyHelper::setPainterPropertyValue(connection.getLinePainter(), this, "Line Painter");
    PropertyHelper::setDoublePropertyValue(connection.getLineWidth(), this, "Line Width");
    PropertyHelper::setSelectionPropertyValue(toString(connection.getLineStyle().getStyle()), this, "Line Style");
    setLineShape(connection.getLineShape());

    const Point2DD& from = connection.getOriginPos();
    const Point2DD& to = connection.getDestinationPos();
    // The braces follow the member order of End: block, connector, x, y. Both coordinates are
    // doubles, so swapping them would still compile.
    m_origin = {connection.getOriginUid(), connection.getOriginConnectable(), from.getX(), from.getY()};
    m_destination = {connection.getDestinationUid(), connection.getDestinationConnectable(), to.getX(), to.getY()};
    // The ends are plain members and not properties, so the change is reported here explicitly.
    setModified();
}

GraphicsConnectionCfg::ConnectionShape EntityBlockConnection::getLineShape() const
{
    return GraphicsConnectionCfg::stringToShape(PropertyHelper::getSelectionPropertyValue(this, "Line Shape"));
}

void EntityBlockConnection::setLineShape(GraphicsConnectionCfg::ConnectionShape shape)
{
    PropertyHelper::setSelectionPropertyValue(GraphicsConnectionCfg::shapeToString(shape), this, "Line Shape");
}

void EntityBlockConnection::createConnectionItem() const
{
    // The hidden state is read at the moment of the call. After it changes, this method has to run
    // again for the viewer to follow.
    JsonDocument request = getHidden() ? createGraphicsHideRequest() : createGraphicsShowRequest();
    sendToViewer(request);
}

// Sends the complete description, ends and look included, together with the picker key and the
// scene name.
JsonDocument EntityBlockConnection::createGraphicsShowRequest() const
{
    GraphicsConnectionPackage package(getGraphicsSceneName());
    package.setPickerKey(getGraphicsPickerKey());
    package.addConnection(getConnectionCfg());
    return createAddRequest(actions::graphics::AddConnection, package);
}

// Removal goes by the connection's ID alone, so neither the ends nor the look properties are read.
JsonDocument EntityBlockConnection::createGraphicsHideRequest() const
{
    return createRemoveRequest(actions::graphics::RemoveConnection, keys::graphics::ConnectionID);
}

// The tree entry is made in any case, but the line is sent to the viewer only while the model is
// running.
void EntityBlockConnection::addVisualizationNodes()
{
    createNavigationTreeEntry();
    if (isModelRunning())
        createConnectionItem();
}

// Sends the whole line again, whichever property was edited, and then clears the update marks so
// that the same edit is not handled twice.
bool EntityBlockConnection::updateFromProperties()
{
    createConnectionItem();
    getProperties().forceResetUpdateForAllProperties();
    return true;
}

// Binds the stored names to the members of both ends. Connectors and block UIDs are required,
// while positions are optional. The look is not listed, because it lies in the properties.
void EntityBlockConnection::describeFields(StoredFields& fields)
{
    DiagramEntity::describeFields(fields);
    fields.required("FromConnectable", m_origin.connector).required("ToConnectable", m_destination.connector);
    fields.required("FromUID", m_origin.block).required("ToUID", m_destination.block);
    fields.optional("OriginPosX", m_origin.x).optional("OriginPosY", m_origin.y);
    fields.optional("DestinationPosX", m_destination.x).optional("DestinationPosY", m_destination.y);
}

// The base class reads its part first. The picker key is dealt with afterwards, and
// createGraphicsShowRequest later puts it into its package.
void EntityBlockConnection::readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap)
{
    DiagramEntity::readSpecificDataFromDataBase(document, entityMap);
    restorePickerKeyIfMissing(document, "bv::EntityBlockConnection", "Block connection");
}

} // namespace bv
