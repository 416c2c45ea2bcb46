/*
 * Keeps a block's title, its connectors and a reference to its position, and turns them into
 * editor requests, stored documents and JSON for copying. Drawing runs from addVisualizationNodes
 * through createBlockItem to a show or hide request, for which the derived class supplies the
 * look. Drawing and copying read the position from storage each time, while pasting makes a new
 * one that the block owns. Changing connectors marks the block as modified, but the observer hears
 * of it only through reportChangedConnectors.
 */
#include "BVBlockEntities/Blocks/EntityBlock.h"

#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVModelEntities/Entity/EntityObserver.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

namespace {

// Holds the position inside the copied block's JSON. serialiseAsJSON writes it and
// deserialiseFromJSON looks for it, so both must use the same key.
constexpr char c_copiedPositionKey[] = "SerialisationOfPosition";

} // namespace

EntityBlock::EntityBlock(UID id, EntityBase* parent, EntityObserver* observer, ModelState* modelState)
    : DiagramEntity(id, parent, observer, modelState)
{
    addDefaultVisualizationTypes(VisualisationTypes::GraphicsItem);
}

void EntityBlock::setBlockDefaults(std::string title, const std::string& icon, const std::vector<Connector>& connectors)
{
    m_blockTitle = std::move(title);
    setDefaultIcon(icon);
    // Of two connectors with the same name the first stays, as in addConnector.
    for (const Connector& connector : connectors)
        m_connectors.emplace(connector.getConnectorName(), connector);
    // Defaults are not a change: without this, a block just constructed could already look as if
    // it needed storing.
    resetModified();
}

void EntityBlock::setBlockTitle(std::string title)
{
    m_blockTitle = std::move(title);
    setModified();
}

std::string EntityBlock::createBlockHeadline() const
{
    // "Plant/Blocks/Valve" gives "Valve". Without a slash, rfind returns npos, and adding 1 wraps
    // to 0, so the whole name is taken. A name that ends in a slash gives nothing, and the title
    // steps in.
    const std::string lastLevel = getName().substr(getName().rfind('/') + 1);
    return lastLevel.empty() ? m_blockTitle : lastLevel;
}

void EntityBlock::setCoordinateEntityID(UID id)
{
    // Setting the same ID again keeps the reference as it is, including a pasted position that it
    // owns. A new ID comes without a version, yet the block is marked as modified either way.
    if (id != getCoordinateEntityID())
        m_coordinates.refer(id, invalidUID);
    setModified();
}

std::unique_ptr<EntityCoordinates2D> EntityBlock::readCoordinates() const
{
    // Reads by ID alone, without a version: moving the block stores only the position, so the
    // block's own document cannot tell which version is current.
    std::unique_ptr<EntityBase> entity = readEntityFromEntityID(nullptr, getCoordinateEntityID());
    // The end of this temporary object must not look like a removal from the model.
    if (entity)
        entity->setObserver(nullptr);
    auto coordinates = entityCast<EntityCoordinates2D>(std::move(entity));
    // Drawing and copying have no meaning without a position, so both fail here and not with a
    // made-up one.
    if (!coordinates)
        throw GeneralException("EntityBlock failed to load coordinate entity.");
    return coordinates;
}

void EntityBlock::addConnector(const Connector& connector)
{
    // emplace leaves an existing connector untouched and reports false, so a duplicate does not
    // mark the block as modified.
    if (m_connectors.emplace(connector.getConnectorName(), connector).second)
        setModified();
    else
        BV_LOG_DETAILED("Connector with name: " << connector.getConnectorName() << " already exists and is not added");
}

void EntityBlock::removeConnector(const Connector& connector)
{
    // Only the name decides; type and title of the argument may differ from those of the connector
    // removed.
    if (m_connectors.erase(connector.getConnectorName()) > 0)
        setModified();
    else
        BV_LOG_DETAILED("Connector with name: " << connector.getConnectorName()
                                                << " does not exist and cannot be removed.");
}

void EntityBlock::clearConnectors()
{
    m_connectors.clear();
    setModified();
}

Connector EntityBlock::getConnectorByName(const std::string& name) const
{
    if (const auto found = m_connectors.find(name); found != m_connectors.end())
        return found->second;
    BV_LOG_ERROR("Connector with name \"" << name << "\" does not exist.");
    // The result has type Unknown and an empty name. Use hasConnector first where a missing
    // connector must be told apart.
    return {};
}

// Asks the observer's item map and not m_connectors, since the block itself does not record
// connections. Without an observer or a map for the scene, the result is empty and a warning is
// logged.
GraphicsItemMap::Connectors EntityBlock::getCurrentConnectorInformation() const
{
    const std::string block = "{ \"ID\": " + std::to_string(getEntityID()) + ", \"Name\": \"" + getName() + "\" }";
    if (!getObserver()) {
        BV_LOG_WARNING("Cannot get graphics item map info for block entity because observer is not set " << block);
        return {};
    }
    const GraphicsItemMap* items = getObserver()->getGraphicsItemMap(getGraphicsSceneName());
    if (!items) {
        BV_LOG_WARNING("Item map for graphics scene \""
                       << getGraphicsSceneName() << "\" not found. Cannot get connector information for block entity "
                       << block);
        return {};
    }
    return items->getItemConnectors(getEntityID());
}

bool EntityBlock::getConnectorHasCurrentlyConnection(const std::string& name) const
{
    // The lookup works on a temporary result, so an entry it adds for an unknown name is lost
    // again. False therefore also covers an unknown connector and a missing item map.
    return !getCurrentConnectorInformation()[name].connections.empty();
}

void EntityBlock::reportChangedConnectors()
{
    if (getObserver())
        getObserver()->connectionChanged(this);
}

void EntityBlock::addVisualizationNodes()
{
    createNavigationTreeEntry();
    // The tree entry is made in any case, but the drawing waits until the model runs.
    if (isModelRunning())
        createBlockItem();
}

void EntityBlock::createBlockItem()
{
    if (!getObserver())
        return;
    // The position is read only for a visible block, so a hidden one can be removed even when its
    // position cannot be read.
    JsonDocument request =
        getHidden() ? createGraphicsHideRequest() : createGraphicsShowRequest(readCoordinates()->getCoordinates());
    sendToViewer(request);
}

JsonDocument EntityBlock::createGraphicsShowRequest(const Point2DD& position)
{
    std::unique_ptr<GraphicsItemCfg> item = createBlockCfg();
    // A derived class may return null; the error stops here, before the item is used.
    if (!item) {
        const std::string id = std::to_string(getEntityID());
        BV_LOG_ERROR("Failed to create block configuration for block entity  { \"EntityID\": " << id << " }");
        throw GeneralException("Failed to create block configuration for block entity { \"EntityID\": " + id + " }");
    }
    // Both are set before the item moves into the package, after which this pointer is empty.
    item->setUid(getEntityID());
    item->setPosition(position);

    GraphicsScenePackage package(getGraphicsSceneName());
    package.addItem(std::move(item));
    package.setPickerKey(getGraphicsPickerKey());
    return createAddRequest(actions::graphics::AddItem, package);
}

JsonDocument EntityBlock::createGraphicsHideRequest() const
{
    return createRemoveRequest(actions::graphics::RemoveItem, keys::graphics::ItemID);
}

std::string EntityBlock::serialiseAsJSON()
{
    // The position's JSON is nested in the block's, as in {..., "SerialisationOfPosition": {...}},
    // so one text carries both entities.
    JsonDocument block, position;
    block.parse(serialiseDocumentAsJSON());
    position.parse(readCoordinates()->serialiseAsJSON());
    return block.add(c_copiedPositionKey, position).toJson();
}

bool EntityBlock::deserialiseFromJSON(const ConstJsonObject& object, const CopyInformation& copyInformation,
                                      EntityMap& entityMap)
{
    return pasteDocument("bv::EntityBlock::deserialiseFromJSON", object, entityMap, [&] {
        auto position = std::make_unique<EntityCoordinates2D>();
        if (!position->deserialiseFromJSON(json::getObject(object, c_copiedPositionKey), copyInformation, entityMap))
            throw GeneralException("its position cannot be read");
        // The block takes ownership here, and the position's ID is read only afterwards for its
        // map entry. The map holds plain pointers, which stay valid only while the block lives and
        // keeps this position.
        EntityCoordinates2D& held = m_coordinates.adopt(*this, std::move(position));
        entityMap[getEntityID()] = this;
        entityMap[held.getEntityID()] = &held;
    });
}

void EntityBlock::describeFields(StoredFields& fields)
{
    fields.reference("CoordinatesEntityID", m_coordinates);
    DiagramEntity::describeFields(fields);
}

void EntityBlock::addStorageData(bson::Builder& storage)
{
    DiagramEntity::addStorageData(storage);
    bson::ArrayBuilder connectors;
    // Connectors are written in order of name. The map's key is not stored separately, because
    // each connector's document contains its name.
    for (const auto& [name, connector] : m_connectors)
        connectors.append(connector.SerializeBSON());
    storage.append("Connectors", connectors);
}

void EntityBlock::readSpecificDataFromDataBase(bson::View document, EntityMap& entityMap)
{
    DiagramEntity::readSpecificDataFromDataBase(document, entityMap);
    for (const bson::Element& stored : document["Connectors"].getArray()) {
        Connector connector;
        connector.DeserializeBSON(stored);
        // Assigns instead of using emplace, because a constructor may have set up defaults: a
        // stored connector has to replace the default of the same name.
        m_connectors[connector.getConnectorName()] = connector;
    }
    // The fallback asks for the entity's callback services, so it runs after the base class has
    // read its part.
    restorePickerKeyIfMissing(document, "bv::EntityBlock", "Block");
}

} // namespace bv
