/*
 * Carries out what the user does in a diagram: dropping a block, drawing a connection, clicking
 * and rearranging. The first three are offered to the service that owns the scene; the model acts
 * itself when that service is not connected, when the event says to skip it, or when it answers
 * that it ignores the event. A rearrangement is applied directly. The elements and connectors that
 * a request refers to are checked against the scene before anything is changed, and a commit
 * closes the work.
 */
#include "ModelService/Diagrams/DiagramEditing.h"

#include "ModelService/Diagrams/Diagrams.h"

#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitConnector.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitElement.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVGui/Events/GraphicsChangeEvent.h"
#include "BVGui/Events/GraphicsClickEvent.h"
#include "BVGui/Events/GraphicsConnectionDropEvent.h"
#include "BVGui/Events/GraphicsItemDropEvent.h"
#include "BVGuiAPI/Graphics/GraphicsActionHandler.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Properties/PropertyTypes.h"

namespace bv::modelService {

namespace {

constexpr char wiresFolder[] = "Connections";

std::string findOwner(const EntityGraphicsScene& scene)
{
    // The first service registered for editing counts as the owner. Without one it is the picker
    // key, which is "ProjectTreeService" for the scene that ProjectType makes.
    const std::list<std::string> services = scene.getServicesForCallback(EntityBase::Editing);
    return services.empty() ? scene.getGraphicsPickerKey() : services.front();
}

/// Nothing for a connector without a direction.
std::optional<bool> isOutput(const EntityBlock& block, const std::string& connector)
{
    const auto found = block.getAllConnectors().find(connector);
    // A connector that the block does not list counts as one without a direction, so a junction
    // can be joined to an input as well as to an output.
    switch (found == block.getAllConnectors().end() ? ConnectorType::Unknown : found->second.getConnectorType()) {
    case ConnectorType::Out: return true;
    case ConnectorType::In:
    case ConnectorType::InOptional: return false;
    default: return std::nullopt;
    }
}

template <class Property, class Value>
void setIfPresent(EntityBase& entity, const char* name, Value value)
{
    // An equal value is left alone, so an item that was merely moved does not get its block marked
    // as modified here.
    if (auto* property = entity.getProperties().getProperty<Property>(name);
        property && property->getValue() != value) {
        property->setValue(value);
        entity.setModified();
    }
}

} // namespace

DiagramEditing::DiagramEditing(Model& model) : Topic(model)
{
    model.onClient(actions::uiEvent::GraphicsItemRequested, this, &DiagramEditing::drop);
    model.onClient(actions::uiEvent::GraphicsConnectionRequested, this, &DiagramEditing::connect);
    model.onClient(actions::uiEvent::GraphicsItemClicked, this, &DiagramEditing::click);
    model.onClient(actions::uiEvent::GraphicsItemDoubleClicked, this, &DiagramEditing::click);
    // Services pass this one on, too.
    model.onService(actions::uiEvent::GraphicsChanged, this, &DiagramEditing::change);
}

template <class T>
T& DiagramEditing::requireIn(const EntityGraphicsScene& scene, UID id) const
{
    T& element = m_model.tree().require<T>(id);
    // The scene comes from the editor's name and the id from the body of the event, so an existing
    // element may still belong to another diagram.
    if (Diagrams::findScene(element) != &scene)
        throw std::invalid_argument('"' + element.getName() + "\" is no part of \"" + scene.getName() + '"');
    return element;
}

const EntityBlock& DiagramEditing::requireConnector(const EntityGraphicsScene& scene, UID id,
                                                    const std::string& connector) const
{
    // Junctions and the blocks of a project diagram do not list their connectors.
    const EntityBlock& block = requireIn<EntityBlock>(scene, id);
    if (block.getConnectorCount() > 0 && !block.hasConnector(connector))
        throw std::invalid_argument('"' + block.getName() + "\" has no connector \"" + connector + '"');
    return block;
}

void DiagramEditing::offerToOwner(const Request& request, const GraphicsEditorEvent& event,
                                  std::function<void(EntityGraphicsScene&)> fallback)
{
    auto& scene = m_model.tree().require<EntityGraphicsScene>(event.getEditorName());
    const std::string owner = findOwner(scene);
    if (event.isEventFlagSet(GuiEvent::SkipOwnerNotification) || !m_model.events().isConnected(owner)) {
        fallback(scene);
        return;
    }

    // The event is posted at once, but the reply is awaited in the deferred part, because nobody
    // may wait for it under the model's lock. The scene is kept by its id, since the entity may
    // have been replaced or removed by then.
    m_model.afterwards([&model = m_model, sceneID = scene.getEntityID(), owner, fallback = std::move(fallback),
                        reply = m_model.events().post(owner, request.getDocument())] {
        // A lane gives empty text when the service could not be reached, or was disconnected
        // before the delivery.
        if (reply.get().empty())
            throw std::runtime_error(owner + " cannot be reached.");
        const ReturnMessage answer = ReturnMessage::fromJson(reply.get());
        if (!answer.isOk())
            throw std::runtime_error(owner + " has refused the request. " + answer.getWhat());
        // Any other good answer means that the owner has dealt with the event, so the model leaves
        // the scene alone.
        if (answer.getWhat() == GraphicsActionHandler::ignoredText)
            model.run([&] { fallback(model.tree().require<EntityGraphicsScene>(sceneID)); });
    });
}

void DiagramEditing::click(const Request& request)
{
    // The model itself does nothing on a click, so the fallback is empty.
    offerToOwner(request, request.record<GraphicsClickEvent>(keys::uiEvent::Event), [](EntityGraphicsScene&) {});
}

void DiagramEditing::drop(const Request& request)
{
    const auto event = request.record<GraphicsItemDropEvent>(keys::uiEvent::Event);
    // The event is captured by value, because the fallback may run after this handler has
    // returned.
    offerToOwner(request, event, [this, event](EntityGraphicsScene& scene) {
        m_model.commit("Added " + addBlock(scene, event.getItemName(), event.getScenePos()).getName());
    });
}

void DiagramEditing::connect(const Request& request)
{
    const auto event = request.record<GraphicsConnectionDropEvent>(keys::uiEvent::Event);
    offerToOwner(request, event, [this, drawn = event.getConnectionCfg()](EntityGraphicsScene& scene) {
        if (dynamic_cast<EntityBlockConnection*>(m_model.tree().find(drawn.getDestinationUid())))
            connectToWire(scene, drawn);
        else
            connectBlocks(scene, drawn);
        m_model.commit("Connection added");
    });
}

EntityBlock& DiagramEditing::addBlock(EntityGraphicsScene& scene, const std::string& className,
                                      const Point2DD& position)
{
    // The class name comes from the request and may belong to an entity that is no block. The cast
    // then gives null.
    std::unique_ptr<EntityBlock> block = entityCast<EntityBlock>(EntityFactory::instance().create(className));
    if (!block)
        throw std::invalid_argument("There is no block of the kind \"" + className + '"');

    const std::string childName = block->getBlockFolderName();
    block->setEntityID(EntityBase::createEntityUID());
    block->setName(nameBlock(childName.empty() ? scene.getName() : scene.getName() + '/' + childName, *block));
    block->setGraphicsScenePackageChildName(childName);
    block->setGraphicsPickerKey(scene.getGraphicsPickerKey());
    // The position lives in an entity of its own. Its id must be set before storePosition, which
    // stores under it.
    block->setCoordinateEntityID(EntityBase::createEntityUID());
    // The netlist knows a junction by its name.
    block->setTreeItemEditable(className != EntityBlockCircuitConnector::className());
    block->setObserver(&m_model);
    block->setModelState(&m_model.state());
    block->createProperties();

    storePosition(*block, position);
    return static_cast<EntityBlock&>(m_model.tree().place(std::move(block)));
}

std::string DiagramEditing::nameBlock(const std::string& folder, const EntityBlock& block) const
{
    // "T1 (IN)" takes the name "T1", whatever its terminal is called later.
    std::list<std::string> taken;
    // The search starts behind the folder, so brackets in the scene's name do not cut it. In "A
    // (old)/Blocks", the sibling "A (old)/Blocks/T1 (IN)" gives "A (old)/Blocks/T1". A name
    // without brackets is taken whole.
    for (const EntityBase* sibling : EntityTree::getChildren(m_model.tree().find(folder), false))
        taken.push_back(sibling->getName().substr(0, sibling->getName().find(" (", folder.size())));
    const auto* element = dynamic_cast<const EntityBlockCircuitElement*>(&block);
    return EntityName::createUniqueEntityName(
        folder, taken, element ? element->getTypeAbbreviation() : block.getBlockTitle(), block.getNamingBehavior());
}

void DiagramEditing::storePosition(EntityBlock& block, const Point2DD& position)
{
    // When the block has no coordinates loaded, a local entity with the same id is stored instead.
    // Loaded ones are changed directly, so that they keep matching what is stored.
    EntityCoordinates2D standIn(block.getCoordinateEntityID());
    EntityCoordinates2D& coordinates = block.getCoordinateEntity() ? *block.getCoordinateEntity() : standIn;
    coordinates.setCoordinates(position);
    coordinates.storeToDataBase();
    // This has to follow storeToDataBase, because it records the version under which the
    // coordinates were stored.
    m_model.state().storeEntity(coordinates.getEntityID(), block.getEntityID(), coordinates.getEntityStorageVersion(),
                                ModelStateEntity::DATA);
}

void DiagramEditing::connectBlocks(EntityGraphicsScene& scene, GraphicsConnectionCfg drawn)
{
    const EntityBlock& origin = requireConnector(scene, drawn.getOriginUid(), drawn.getOriginConnectable());
    const EntityBlock& destination =
        requireConnector(scene, drawn.getDestinationUid(), drawn.getDestinationConnectable());

    const std::optional<bool> fromOutput = isOutput(origin, drawn.getOriginConnectable());
    // Two outputs or two inputs are refused. A side without a direction lets the connection pass:
    // an empty origin value ends the test at once, and an empty destination value equals neither
    // true nor false.
    if (fromOutput && fromOutput == isOutput(destination, drawn.getDestinationConnectable()))
        throw Refusal("A connection must join an output and an input.");

    const auto existing =
        m_model.topic<Diagrams>().getItemMap(scene.getName())->getItemConnections(drawn.getOriginUid());
    for (GraphicsConnectionInfo wire : existing) {
        // The ids are made equal on a copy, so that the comparison is decided by the rest of the
        // connection.
        wire.setUid(drawn.getUid());
        if (wire.isSameConnection(drawn))
            return;
    }

    drawn.setLineShape(origin.getDefaultConnectionShape());
    addWire(scene, drawn);
}

void DiagramEditing::connectToWire(EntityGraphicsScene& scene, GraphicsConnectionCfg drawn)
{
    if (!scene.getSceneFlags().has(EntityGraphicsScene::Circuit))
        throw Refusal("Only in a circuit can a connection end on another one.");
    // This check and the next come before addBlock, so a wrong id or connector throws before there
    // is a junction.
    drawn.setLineShape(
        requireConnector(scene, drawn.getOriginUid(), drawn.getOriginConnectable()).getDefaultConnectionShape());
    auto& wire = requireIn<EntityBlockConnection>(scene, drawn.getDestinationUid());

    const Point2DD position = drawn.getDestinationPos();
    const EntityBlock& junction = addBlock(scene, EntityBlockCircuitConnector::className(), position);
    const auto toJunction = [&](GraphicsConnectionCfg line) {
        line.setDestinationUid(junction.getEntityID());
        line.setDestinationConnectable(junction.getName());
        line.setDestinationPos(position);
        return line;
    };

    // A copy is needed, as setEnds changes the wire. Say it runs from A to B, and the user draws
    // from C onto it, with J as the junction. The old wire becomes A to J, the reversed copy gives
    // B to J, and the drawn line gives C to J.
    const GraphicsConnectionCfg whole = wire.getConnectionCfg();
    setEnds(wire, toJunction(whole));
    addWire(scene, toJunction(whole.getReversedConnectionCfg()));
    addWire(scene, toJunction(drawn));
}

void DiagramEditing::addWire(EntityGraphicsScene& scene, const GraphicsConnectionCfg& line)
{
    EntityTree& tree = m_model.tree();
    auto wire =
        tree.create<EntityBlockConnection>(tree.makeNumbered(scene.getName() + '/' + wiresFolder + "/Connection"));
    wire->setGraphicsScenePackageChildName(wiresFolder);
    wire->setGraphicsPickerKey(scene.getGraphicsPickerKey());
    wire->createProperties();
    // The ends are set before placing, so that a topic told of the new wire finds it complete.
    wire->setConnectionCfg(line);
    tree.place(std::move(wire));
}

void DiagramEditing::setEnds(EntityBlockConnection& wire, const GraphicsConnectionCfg& line)
{
    wire.setConnectionCfg(line);
    // Diagrams is told when an end goes to another block. Where only positions differ, change sets
    // them without this call.
    m_model.topic<Diagrams>().noteChange(wire);
}

/// The editor shows the new places already.
void DiagramEditing::change(const Request& request)
{
    const auto event = request.record<GraphicsChangeEvent>(keys::uiEvent::Event);
    const auto& scene = m_model.tree().require<EntityGraphicsScene>(event.getEditorName());

    // These three loops check every id and snapped connector before the first change, so a wrong
    // one leaves the scene as it was.
    for (const auto& item : event.getChangedItems())
        requireIn<EntityBlock>(scene, item->getUid());
    for (const GraphicsConnectionCfg& line : event.getChangedConnections())
        requireIn<EntityBlockConnection>(scene, line.getUid());
    for (const auto& [line, isOrigin] : event.getSnapInfos()) {
        requireIn<EntityBlockConnection>(scene, line.getUid());
        requireConnector(scene, isOrigin ? line.getOriginUid() : line.getDestinationUid(),
                         isOrigin ? line.getOriginConnectable() : line.getDestinationConnectable());
    }

    for (const auto& item : event.getChangedItems())
        move(requireIn<EntityBlock>(scene, item->getUid()), *item);

    for (const GraphicsConnectionCfg& moved : event.getChangedConnections()) {
        auto& wire = requireIn<EntityBlockConnection>(scene, moved.getUid());
        // Starting from the stored line and copying just the two positions keeps its ends and its
        // shape, whatever the event holds for them.
        GraphicsConnectionCfg line = wire.getConnectionCfg();
        if (line.getOriginPos() != moved.getOriginPos() || line.getDestinationPos() != moved.getDestinationPos()) {
            line.setOriginPos(moved.getOriginPos());
            line.setDestinationPos(moved.getDestinationPos());
            wire.setConnectionCfg(line);
        }
    }

    for (const auto& [snapped, isOrigin] : event.getSnapInfos()) {
        auto& wire = requireIn<EntityBlockConnection>(scene, snapped.getUid());
        // The line is read again after the loop above, so that the new end joins the new positions
        // instead of undoing them.
        GraphicsConnectionCfg line = wire.getConnectionCfg();
        if (isOrigin) {
            line.setOriginUid(snapped.getOriginUid());
            line.setOriginConnectable(snapped.getOriginConnectable());
        } else {
            line.setDestinationUid(snapped.getDestinationUid());
            line.setDestinationConnectable(snapped.getDestinationConnectable());
        }
        setEnds(wire, line);
    }
    m_model.commit("Rearranged " + scene.getName());
}

void DiagramEditing::move(EntityBlock& block, const GraphicsItemCfg& item)
{
    // The position is read from storage, so this also works for a block whose coordinates are not
    // loaded. If nothing can be read, the position counts as changed and is written.
    const auto former =
        entityCast<EntityCoordinates2D>(block.readEntityFromEntityID(nullptr, block.getCoordinateEntityID()));
    if (!former || former->getCoordinates() != item.getPosition())
        storePosition(block, item.getPosition());

    // The blocks that can be turned and mirrored have these properties.
    const Transform& transform = item.getTransform();
    setIfPresent<EntityPropertiesDouble>(block, "Rotation", transform.getRotation());
    setIfPresent<EntityPropertiesBoolean>(block, "Flip Horizontal",
                                          transform.getFlipStateFlags().has(Transform::FlipHorizontally));
    setIfPresent<EntityPropertiesBoolean>(block, "Flip Vertical",
                                          transform.getFlipStateFlags().has(Transform::FlipVertically));
}

} // namespace bv::modelService
