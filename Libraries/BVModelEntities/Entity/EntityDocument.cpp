// EntityBase: the stored document, and the sequences that write and read it.

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Entity/StoredFields.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Exceptions/Exception.h"

namespace {

/// Old documents name their icons without a folder.
std::string withIconFolder(const std::string& icon)
{
    // "Line" becomes "Default/Line", while a name that contains a slash is kept.
    return icon.find('/') == std::string::npos ? "Default/" + icon : icon;
}

} // namespace

void EntityBase::storeToDataBase()
{
    // Comes before the check of the modified flag, so this pass also runs when the entity's own
    // document needs no store.
    storeDataEntities();
    // A new version ID is created only when there is something to write.
    if (getModified())
        storeToDataBase(createEntityUID());
}

void EntityBase::storeToDataBase(bv::UID version)
{
    storeDataEntities();
    if (!getModified())
        return;
    if (getEntityID() == bv::invalidUID)
        BV_LOG_ERROR("Storing entity with invalid ID to database. { \"Entity\": \"" << getName() << "\" }");

    // Serialising needs the new version in place and clears the self-dependency flag. Both former
    // values are kept so that a failed store can be undone.
    const bv::UID formerVersion = getEntityStorageVersion();
    const bool updateSelfDependency = m_updateSelfDependency;
    // Has to be set before serialising, which writes the version into the document and, if the
    // flag asks for it, into the entity's dependency on itself.
    m_treeItem.setEntityVersion(version);
    try {
        bv::bson::Builder document = serialiseAsMongoDocument();
        // An empty result counts as a failed store and takes the same way back as an exception.
        if (DataBase::instance().storeDataItem(document).empty())
            throw bv::RuntimeException("The " + getClassName() + " \"" + getName() + "\" could not be stored");
    } catch (...) {
        // The modified flag is still set at this point, so a later store tries again.
        m_treeItem.setEntityVersion(formerVersion);
        m_updateSelfDependency = updateSelfDependency;
        throw;
    }
    // The model state hears of the version only after the write has succeeded. A failed write
    // therefore leaves it on the former version.
    entityIsStored();
    resetModified();
}

void EntityBase::storeDataEntities()
{
    // The same describeFields serves three passes, told apart by how StoredFields is built: with
    // the entity alone here, with a builder in addStorageData, and with a document when reading. A
    // change to a field description therefore affects all three.
    StoredFields fields(*this);
    describeFields(fields);
}

void EntityBase::entityIsStored()
{
    if (m_modelState) {
        // An entity without a parent is recorded under the parent ID 0.
        m_modelState->storeEntity(getEntityID(), m_parent ? m_parent->getEntityID() : 0, getEntityStorageVersion(),
                                  getEntityType() == Topology ? ModelStateEntity::TOPOLOGY : ModelStateEntity::DATA);
    }
}

bv::bson::Builder EntityBase::serialiseAsMongoDocument()
{
    bv::bson::Builder storage;
    storage.append(DataBase::schemaTypeKey, getClassName())
        .append("SchemaVersion_" + getClassName(), getSchemaVersion())
        .append(DataStorageAPI::c_entityIdKey, getEntityID())
        .append(DataStorageAPI::c_versionKey, getEntityStorageVersion())
        .append("Name", getName())
        .append("isDeletable", m_deletable)
        .append("initiallyHidden", m_initiallyHidden)
        .append("manageParentVisibility", m_manageParentVisibility)
        .append("manageChildVisibility", m_manageChildVisibility)
        .append("Properties", bv::bson::fromJson(m_properties.createJsonDocument(nullptr, false).getConstObject()))
        .append("Callbacks", serialiseCallbacks());
    addChangedDefaults(storage);
    // Both arrays must be written before the flag is cleared below, since storeDependencyArray
    // checks it to decide which version to write.
    storeDependencyArray(storage, "InputDependency", m_inputDependency);
    storeDependencyArray(storage, "OutputDependency", m_outputDependency);
    m_updateSelfDependency = false;
    // Virtual, so that derived classes append their own fields to the common ones.
    addStorageData(storage);
    return storage;
}

bv::bson::Array EntityBase::serialiseCallbacks() const
{
    // Turns the table around, from services by kind to kinds by service. A service listed under
    // Properties and Selection gets a single entry with 0x1 | 0x2 = 0x3. The keys are views of the
    // strings in the callback table, which must not change while the map is in use.
    std::map<std::string_view, uint64_t> kindsByService;
    for (const auto& [kind, services] : getCallbackData()) {
        for (const std::string& service : services)
            kindsByService[service] |= kind;
    }
    bv::bson::ArrayBuilder entries;
    for (const auto& [service, kinds] : kindsByService)
        entries.append(bv::bson::document("ServiceName", service, "Callbacks", kinds));
    return entries.extract();
}

void EntityBase::addChangedDefaults(bv::bson::Builder& storage) const
{
    // Only values marked as changed are written. When a field is absent, readChangedDefaults keeps
    // what the class has set, so a new class default also reaches stored entities that never
    // changed the value.
    if (m_treeItem.getIsEditableChanged())
        storage.append("isEditable", getTreeItemEditable());
    if (m_treeItem.getSelectChildsChanged())
        storage.append("selectChildren", getTreeItemSelectChildren());
    if (m_treeItem.getIconsChanged()) {
        storage.append("VisibleTreeIcon", getTreeItemIcons().getVisibleIcon());
        storage.append("HiddenTreeIcon", getTreeItemIcons().getHiddenIcon());
    }
    if (m_visualisationTypes.getVisualizationsModified())
        storage.append("VisualizationTypes", m_visualisationTypes.getVisualisations().toUnderlying());
    if (m_visualisationTypes.getCustomViewFlagsModified()) {
        bv::bson::ArrayBuilder entries;
        for (const auto& [type, flags] : m_visualisationTypes.getCustomViewFlags())
            entries.append(bv::bson::document("VisualisationType", uint64_t{type}, "ViewFlags", flags.toUnderlying()));
        storage.append("CustomViewFlags", entries);
    }
    if (m_isCopyableChanged)
        storage.append("IsCopyable", m_isCopyable);
}

void EntityBase::storeDependencyArray(bv::bson::Builder& storage, const std::string& prefix,
                                      const EntityVersions& dependencies) const
{
    // An empty list leaves no fields behind, and readDependencyArray takes missing fields as an
    // empty list.
    if (dependencies.empty())
        return;
    bv::bson::ArrayBuilder ids;
    bv::bson::ArrayBuilder versions;
    for (const auto& [id, version] : dependencies) {
        ids.append(id);
        // While the flag is set, an entry that names the entity itself gets the version being
        // stored. For entity 7 stored as version 42, the pair (7, 30) is written as (7, 42), and
        // pairs with other IDs stay as they are.
        versions.append(m_updateSelfDependency && id == getEntityID() ? getEntityStorageVersion() : version);
    }
    storage.append(prefix + "ID", ids).append(prefix + "Version", versions);
}

void EntityBase::addStorageData(bv::bson::Builder& storage)
{
    StoredFields fields(*this, storage);
    describeFields(fields);
}

void EntityBase::restoreFromDataBase(EntityBase* parent, EntityObserver* observer, ModelState* modelState,
                                     bv::bson::View document, EntityMap& entityMap)
{
    // These three are set before reading because children are restored during it: they inherit the
    // observer and the model state, and their current versions are looked up in the latter.
    m_parent = parent;
    m_observer = observer;
    m_modelState = modelState;
    try {
        readSpecificDataFromDataBase(document, entityMap);
    } catch (...) {
        // The entity never became part of the model, so its end must not look like a removal.
        std::erase_if(entityMap, [this](const auto& entry) {
            // Walks up from each mapped entity. If the walk arrives at this one, the entry belongs
            // to the failed subtree and is removed, so that the map keeps no pointer into it. If
            // folder 5 fails after its child 6 was read, the entry for 6 goes too.
            EntityBase* ancestor = entry.second;
            while (ancestor && ancestor != this)
                ancestor = ancestor->m_parent;
            if (ancestor)
                entry.second->m_observer = nullptr;
            return ancestor != nullptr;
        });
        m_parent = nullptr;
        m_observer = nullptr;
        throw;
    }
    resetModified();
    // Asked only after reading, since a container's type depends on its stored flag and its
    // children. Data entities are not entered in the map.
    if (getEntityType() != Data)
        entityMap[getEntityID()] = this;
}

void EntityBase::readSpecificDataFromDataBase(bv::bson::View document, EntityMap&)
{
    // Checked before any member is changed. Older and newer versions are both refused. For a child
    // the exception ends in readChild, for a pasted entity in pasteDocument.
    const int64_t schemaVersion = DataBase::getIntFromView(document, "SchemaVersion_" + getClassName());
    if (schemaVersion != getSchemaVersion()) {
        throw bv::InvalidVersionException("The stored " + getClassName() + " has the schema version " +
                                          std::to_string(schemaVersion) + " instead of " +
                                          std::to_string(getSchemaVersion()));
    }

    m_treeItem.setEntityID(document[DataStorageAPI::c_entityIdKey].getOr<bv::UID>(0));
    m_treeItem.setEntityVersion(document[DataStorageAPI::c_versionKey].getOr<bv::UID>(0));
    m_treeItem.setEntityName(document["Name"].getString());
    m_initiallyHidden = document["initiallyHidden"].getBool();
    // Documents that lack these flags count as having them set.
    m_manageParentVisibility = document["manageParentVisibility"].getOr(true);
    m_manageChildVisibility = document["manageChildVisibility"].getOr(true);
    m_deletable = document["isDeletable"].getOr(true);
    readCallbacks(document);
    readChangedDefaults(document);
    readDependencyArray(document, "InputDependency", m_inputDependency);
    readDependencyArray(document, "OutputDependency", m_outputDependency);
    // The dependency versions just read are kept as stored until the flag is set again.
    m_updateSelfDependency = false;

    m_properties.buildFromJSON(bv::bson::toJsonDocument(document["Properties"].getDocument()).getConstObject(),
                               nullptr);
    m_properties.forceResetUpdateForAllProperties();

    // Runs after the common part, so the ID, name and properties are already restored when the
    // class describes its own fields.
    StoredFields fields(*this, document);
    describeFields(fields);
    resetModified();
}

void EntityBase::readCallbacks(bv::bson::View document)
{
    // Suppressed here and below, because restoring the stored table is not a change to report.
    clearCallbacks(true);
    // An owner stored in a field of its own is registered before the other entries, which puts it
    // first in the Properties, Selection and Editing lists.
    if (const bv::bson::Element owner = document["Owner"])
        registerCallbacks(ownerCallbacks, owner.getString(), true);
    // An entry without kinds yields 0 and registers nothing.
    for (const bv::bson::Element& entry : document["Callbacks"].getOr(bv::bson::ArrayView()))
        registerCallbacks(CallbackFlags(entry["Callbacks"].getOr<uint64_t>(0)), entry["ServiceName"].getString(), true);
}

void EntityBase::readChangedDefaults(bv::bson::View document)
{
    // The fallback is the entity's present value, so a missing field changes nothing.
    m_treeItem.setIsEditable(document["isEditable"].getOr(getTreeItemEditable()));
    m_treeItem.setSelectChilds(document["selectChildren"].getOr(getTreeItemSelectChildren()));
    if (const bv::bson::Element icon = document["VisibleTreeIcon"])
        m_treeItem.setVisibleIcon(withIconFolder(icon.getString()));
    if (const bv::bson::Element icon = document["HiddenTreeIcon"])
        m_treeItem.setHiddenIcon(withIconFolder(icon.getString()));

    if (const bv::bson::Element types = document["VisualizationTypes"])
        m_visualisationTypes.setVisualisations(bv::VisualisationTypes::Visualisations(types.getUInt64()));
    if (const bv::bson::Element entries = document["CustomViewFlags"]) {
        // The stored list replaces the flags as a whole. Without clearing, defaults for types that
        // it does not name would survive.
        m_visualisationTypes.clearCustomViewFlags();
        for (const bv::bson::Element& entry : entries.getArray()) {
            setCustomVisualizationViewFlags(entry["VisualisationType"].getOr(VisualisationType{}),
                                            bv::WidgetViewBase::ViewFlags(entry["ViewFlags"].getOr<uint64_t>(0)));
        }
    }

    // A missing field compares equal and leaves both members alone. With a default of true and a
    // stored false, the value flips to false and is marked as changed, so that the next store
    // writes it again.
    if (document["IsCopyable"].getOr(m_isCopyable) != m_isCopyable) {
        m_isCopyable = !m_isCopyable;
        m_isCopyableChanged = true;
    }
}

void EntityBase::readDependencyArray(bv::bson::View document, const std::string& prefix, EntityVersions& dependencies)
{
    dependencies.clear();
    const auto ids = document[prefix + "ID"].getOr(std::vector<bv::UID>());
    const auto versions = document[prefix + "Version"].getOr(std::vector<bv::UID>());
    // IDs and versions are paired by index, so arrays of different length give an empty list: IDs
    // 4 and 9 with the single version 10 yield no dependency.
    if (ids.size() != versions.size())
        return;
    for (size_t index = 0; index < ids.size(); ++index)
        dependencies.emplace_back(ids[index], versions[index]);
}

void EntityBase::addPrefetchingRequirementsForTopology(bv::UIDList& entityIDs)
{
    // The ID 0 stands for an entity that has none yet, so there is no document to fetch.
    if (getEntityID() != 0)
        entityIDs.push_back(getEntityID());
}

bv::UID EntityBase::getCurrentEntityVersion(bv::UID entityID) const
{
    // Without a model state the answer is the invalid ID, which readChildren treats like an entity
    // that is not in the model.
    return m_modelState ? m_modelState->getCurrentEntityVersion(entityID) : bv::invalidUID;
}

std::unique_ptr<EntityBase> EntityBase::readEntityFromEntityIDAndVersion(EntityBase* parent, bv::UID entityID,
                                                                         bv::UID version, EntityMap& entityMap) const
{
    const std::optional<bv::bson::Document> document = DataBase::instance().getDocument(entityID, version);
    if (!document)
        return nullptr;
    // The new entity shares this one's observer and model state, but its parent is the caller's
    // choice and need not be this entity.
    return EntityFactory::instance().restore(*document, parent, m_observer, m_modelState, entityMap);
}

std::unique_ptr<EntityBase> EntityBase::readEntityFromEntityID(EntityBase* parent, bv::UID entityID,
                                                               EntityMap& entityMap) const
{
    return readEntityFromEntityIDAndVersion(parent, entityID, getCurrentEntityVersion(entityID), entityMap);
}

std::unique_ptr<EntityBase> EntityBase::readEntityFromEntityID(EntityBase* parent, bv::UID entityID) const
{
    // For callers that want just the one entity: the map of what was read along with it is dropped
    // on return.
    EntityMap entityMap;
    return readEntityFromEntityID(parent, entityID, entityMap);
}

std::string EntityBase::serialiseDocumentAsJSON()
{
    // A copy is no store, so the next store must still update the entity's own dependency.
    const bool updateSelfDependency = m_updateSelfDependency;
    const bv::bson::Builder document = serialiseAsMongoDocument();
    m_updateSelfDependency = updateSelfDependency;
    return bv::bson::toJson(document.getView());
}

bool EntityBase::pasteDocument(std::string_view functionName, const bv::ConstJsonObject& object, EntityMap& entityMap,
                               const std::function<void()>& finish)
{
    try {
        readSpecificDataFromDataBase(bv::bson::fromJson(object), entityMap);
        // Reading has just put the original's ID in place, so the new one must come afterwards. It
        // must also come before finish, which may register the entity under its ID.
        setEntityID(createEntityUID());
        finish();
        return true;
    } catch (const std::exception& error) {
        BV_LOG_AS(std::string(functionName), bv::ERROR_LOG,
                  "Failed to deserialise " << getClassName() << " because: " << error.what());
        // The error goes no further than the log. The entity may hold part of the document by
        // then.
        return false;
    }
}
