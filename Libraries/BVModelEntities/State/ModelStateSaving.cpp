// ModelState: writing a version. Its "ModelState" document comes after everything it refers to, and the "Model"
// document after that, so an interrupted save leaves the project at its previous version.

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace {

constexpr size_t c_valuesPerRecord = 3;
constexpr size_t c_recordsPerDocument = ModelState::maxNumberArrayEntitiesPerState / c_valuesPerRecord + 1;

/// Appends as many records as one document takes, and returns the first that is left.
ModelState::Records::const_iterator appendRecords(bv::bson::Builder& document,
                                                  ModelState::Records::const_iterator first,
                                                  ModelState::Records::const_iterator last)
{
    struct {
        bv::bson::ArrayBuilder ids, parents, versions;
    } groups[std::size(stateDocuments::Records)];
    for (size_t count = 0; first != last && count < c_recordsPerDocument; ++first, ++count) {
        const auto& [id, record] = *first;
        if (static_cast<size_t>(record.getEntityType()) >= std::size(groups)) {
            BV_LOG_AS("ModelState::saveAbsoluteState", bv::ERROR_LOG,
                      "Unknown entity type (" << record.getEntityType() << ")");
            continue;
        }
        auto& group = groups[record.getEntityType()];
        group.ids.append(id);
        group.parents.append(record.getParentEntityID());
        group.versions.append(record.getEntityVersion());
    }
    for (size_t type = 0; type < std::size(groups); ++type) {
        if (groups[type].ids.count() > 0) {
            document.append(stateDocuments::Records[type].ids, groups[type].ids)
                .append(stateDocuments::Records[type].parents, groups[type].parents)
                .append(stateDocuments::Records[type].versions, groups[type].versions);
        }
    }
    return first;
}

/// With an object ID from the start, inserting need not copy the document to add one.
bv::bson::Builder beginStateDocument(const char* schemaType)
{
    bv::bson::Builder document;
    document.append("_id", bv::bson::ObjectId::generate()).append(stateDocuments::SchemaType, schemaType);
    return document;
}

void appendRemovals(bv::bson::Builder& document, const ModelState::Records& removed)
{
    bv::bson::ArrayBuilder ids[std::size(stateDocuments::Records)];
    for (const auto& [id, record] : removed) {
        if (static_cast<size_t>(record.getEntityType()) < std::size(ids))
            ids[record.getEntityType()].append(id);
    }
    for (size_t type = 0; type < std::size(ids); ++type) {
        if (ids[type].count() > 0)
            document.append(stateDocuments::Records[type].removedIDs, ids[type]);
    }
}

/// Never through the write queue: the "Model" document must not name a version that is not stored yet.
void insertStateDocument(const bv::bson::Builder& document)
{
    DataBase::instance().getCollection().insertOne(document.getView());
}

} // namespace

bool ModelState::saveModelState(bool forceSave, bool forceAbsoluteState, const std::string& description)
{
    if (m_readOnly) {
        BV_LOG_ERROR("Attempting to save read-only model state");
        return false;
    }
    if (!isModified() && !forceSave)
        return true;

    const std::string parentVersion = getModelStateVersion();
    const std::string parentBranch = getActiveBranch();
    if (canRedo())
        createAndActivateNewBranch();
    m_versionGraph.incrementActiveVersion();
    const std::string version = getModelStateVersion();
    activateBranch(version);
    m_versionGraph.insertVersion(version, parentVersion, "", description);

    const bool isAbsolute = forceAbsoluteState || needsAbsoluteState();
    try {
        DataBase::instance().flushWritingQueue();
        if (!m_unfinishedVersion.empty()) {
            // If only the last reply was lost, the "Model" document names the version that is about to go.
            storeVersionInModelEntityIfExists(parentBranch, parentVersion);
            deleteModelVersion(m_unfinishedVersion);
        }
        m_unfinishedVersion = version;
        if (isAbsolute)
            saveAbsoluteState(description);
        else
            saveIncrementalState(description);
        storeCurrentVersionInModelEntity();
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to save model state { \"Version\": \"" << version << "\" }: " << error.what());
        m_versionGraph.removeVersion(version);
        m_versionGraph.setActiveVersionName(parentVersion);
        m_versionGraph.setActiveBranchName(parentBranch);
        return false;
    }

    m_unfinishedVersion.clear();
    if (isAbsolute)
        m_table.currentModelBaseStateVersion = version;
    m_table.relativeStatesSinceAbsolute = isAbsolute ? 0 : m_table.relativeStatesSinceAbsolute + 1;
    m_table.addedOrModifiedEntities.clear();
    m_table.removedEntities.clear();
    m_table.stateModified = false;
    return true;
}

bool ModelState::needsAbsoluteState() const
{
    const size_t changedValues =
        c_valuesPerRecord * m_table.addedOrModifiedEntities.size() + m_table.removedEntities.size();
    const bool exceedsSixtyPercent = 5 * changedValues > 3 * m_table.entities.size();
    return m_table.currentModelBaseStateVersion.empty() ||
           m_table.relativeStatesSinceAbsolute >= maxRelativeStatesInRow ||
           changedValues > maxNumberArrayEntitiesPerState || exceedsSixtyPercent;
}

bv::bson::Builder ModelState::createStateHead(const char* storageType, bool hasExtension) const
{
    bv::bson::Builder head = beginStateDocument(stateDocuments::StateType);
    head.append(stateDocuments::StateSchemaVersion, 1)
        .append(stateDocuments::Version, getModelStateVersion())
        .append(stateDocuments::ParentVersion, getPreviousVersion(getModelStateVersion()))
        .append(stateDocuments::StorageType, storageType)
        .append(stateDocuments::Extension, hasExtension);
    return head;
}

void ModelState::saveAbsoluteState(const std::string& description)
{
    const Records& entities = m_table.entities;
    const bool hasExtension = c_valuesPerRecord * entities.size() > maxNumberArrayEntitiesPerState;
    // An earlier session may have been cut off between the extensions and the main document of this same version.
    if (hasExtension)
        deleteModelVersion(getModelStateVersion());

    bv::bson::Builder document = createStateHead(stateDocuments::Absolute, hasExtension);
    document.append(stateDocuments::Description, description);
    auto rest = appendRecords(document, entities.begin(), entities.end());
    while (rest != entities.end())
        rest = writeExtensionDocument(rest);
    insertStateDocument(document);
}

ModelState::Records::const_iterator ModelState::writeExtensionDocument(Records::const_iterator first) const
{
    bv::bson::Builder document = beginStateDocument(stateDocuments::ExtensionType);
    document.append("SchemaVersion_ModelStateExtension", 1).append(stateDocuments::Version, getModelStateVersion());
    const auto rest = appendRecords(document, first, m_table.entities.end());
    insertStateDocument(document);
    return rest;
}

void ModelState::saveIncrementalState(const std::string& description)
{
    bv::bson::Builder document = createStateHead(stateDocuments::Relative, false);
    document.append(stateDocuments::BaseState, m_table.currentModelBaseStateVersion)
        .append(stateDocuments::Description, description);
    appendRecords(document, m_table.addedOrModifiedEntities.begin(), m_table.addedOrModifiedEntities.end());
    appendRemovals(document, m_table.removedEntities);
    insertStateDocument(document);
}

void ModelState::storeVersionInModelEntity(const std::string& branch, const std::string& version)
{
    if (m_readOnly || (version == m_activeVersionInModelEntity && branch == m_activeBranchInModelEntity))
        return;
    if (version.empty()) {
        BV_LOG_ERROR("Attempting to store empty version { \"Version\": \"\", \"Branch\": \"" << branch << "\" }");
        return;
    }
    // If the reply is lost, it is not known what the document holds.
    m_activeVersionInModelEntity.clear();
    updateModelDocument(
        bv::bson::document(stateDocuments::ActiveBranch, branch, stateDocuments::ActiveVersion, version));
    m_activeBranchInModelEntity = branch;
    m_activeVersionInModelEntity = version;
}

void ModelState::storeVersionInModelEntityIfExists(const std::string& branch, const std::string& version)
{
    if (m_versionGraph.getBranchExists(branch) && m_versionGraph.findVersion(version))
        storeVersionInModelEntity(branch, version);
}

int64_t ModelState::getCurrentModelEntityVersion()
{
    const auto model = stateDocuments::findModelDocument(DataBase::instance().getCollection());
    return model ? (*model)[stateDocuments::Version].getInt64() : 0;
}

void ModelState::updateModelDocument(bv::bson::View members)
{
    DataBase::instance().getCollection().updateOne(
        bv::bson::document(stateDocuments::SchemaType, stateDocuments::ModelType, stateDocuments::Version,
                           getCurrentModelEntityVersion()),
        bv::bson::document("$set", members));
}
