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

bv::bson::Document filterForState(const std::string& version)
{
    return bv::bson::document(stateDocuments::SchemaType, stateDocuments::StateType, stateDocuments::Version, version);
}

/// Stores the "ModelState" document of a version in the same write that looks for one, so that of two writers of a
/// version only one succeeds. False when the version is taken.
bool claimVersion(const bv::bson::Builder& document, const std::string& version)
{
    const bv::mongo::UpdateResult result = DataBase::instance().getCollection().updateOne(
        filterForState(version), bv::bson::document("$setOnInsert", document.getView()), bv::mongo::Upsert::Yes);
    return result.upserted == 1;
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
    const bool isAbsolute = forceAbsoluteState || needsAbsoluteState();
    m_versionsTakenMeanwhile.clear();
    try {
        DataBase::instance().flushWritingQueue();
        if (!m_unfinishedVersion.empty()) {
            // If only the last reply was lost, the "Model" document names the version that is about to go.
            storeVersionInModelEntityIfExists(parentBranch, parentVersion);
            deleteUnfinishedDocuments();
        }
        // Another writer of the project may have stored the version that this one would be: then the graph is read
        // again, and the change becomes the next version that is free, on a branch of its own.
        constexpr int maxAttempts = 8;
        for (int attempt = 0;; ++attempt) {
            if (attempt == maxAttempts)
                throw std::runtime_error("Other writers keep storing the versions that this change would be");
            const std::string version = chooseNewVersion(parentVersion, description);
            m_unfinishedVersion = version;
            if (isAbsolute ? saveAbsoluteState(description) : saveIncrementalState(description))
                break;
            BV_LOG_WARNING("Version \"" << version << "\" has been stored by another writer of the project");
            m_versionsTakenMeanwhile.push_back(version);
            m_unfinishedVersion.clear();
            loadVersionGraph();
            m_versionGraph.setActiveBranchName(parentBranch);
            m_versionGraph.setActiveVersionName(parentVersion);
        }
        storeCurrentVersionInModelEntity();
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Failed to save model state { \"Version\": \"" << getModelStateVersion()
                                                                    << "\" }: " << error.what());
        if (getModelStateVersion() != parentVersion)
            m_versionGraph.removeVersion(getModelStateVersion());
        m_versionGraph.setActiveVersionName(parentVersion);
        m_versionGraph.setActiveBranchName(parentBranch);
        return false;
    }

    m_unfinishedVersion.clear();
    m_unfinishedDocuments.clear();
    if (isAbsolute)
        m_table.currentModelBaseStateVersion = getModelStateVersion();
    m_table.relativeStatesSinceAbsolute = isAbsolute ? 0 : m_table.relativeStatesSinceAbsolute + 1;
    m_table.addedOrModifiedEntities.clear();
    m_table.removedEntities.clear();
    m_table.stateModified = false;
    return true;
}

std::string ModelState::chooseNewVersion(const std::string& parentVersion, const std::string& description)
{
    if (canRedo())
        createAndActivateNewBranch();
    m_versionGraph.incrementActiveVersion();
    // A version that the graph knows, but not as a successor of the parent, is taken all the same.
    if (m_versionGraph.findVersion(getModelStateVersion())) {
        if (parentVersion.empty())
            throw std::runtime_error("The first version of the project has been stored by another writer");
        m_versionGraph.setActiveVersionName(parentVersion);
        createAndActivateNewBranch();
        m_versionGraph.incrementActiveVersion();
    }
    const std::string version = getModelStateVersion();
    activateBranch(version);
    m_versionGraph.insertVersion(version, parentVersion, "", description);
    return version;
}

void ModelState::deleteUnfinishedDocuments()
{
    // By their IDs: another writer may have stored the same version meanwhile.
    bv::bson::ArrayBuilder ids;
    for (const bv::bson::ObjectId& id : m_unfinishedDocuments)
        ids.append(id);
    if (ids.count() > 0)
        DataBase::instance().getCollection().deleteMany(bv::bson::document("_id", bv::bson::document("$in", ids)));
    m_unfinishedDocuments.clear();
    m_unfinishedVersion.clear();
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

bool ModelState::saveAbsoluteState(const std::string& description)
{
    const Records& entities = m_table.entities;
    const std::string& version = getModelStateVersion();
    const bool hasExtension = c_valuesPerRecord * entities.size() > maxNumberArrayEntitiesPerState;
    if (hasExtension) {
        if (DataBase::instance().getCollection().findOne(filterForState(version)))
            return false;
        // An earlier session may have been cut off between the extensions and the main document of this version.
        DataBase::instance().getCollection().deleteMany(bv::bson::document(
            stateDocuments::SchemaType, stateDocuments::ExtensionType, stateDocuments::Version, version));
    }

    bv::bson::Builder document = createStateHead(stateDocuments::Absolute, hasExtension);
    document.append(stateDocuments::Description, description);
    auto rest = appendRecords(document, entities.begin(), entities.end());
    while (rest != entities.end())
        rest = writeExtensionDocument(rest);
    return claimStateDocument(document);
}

ModelState::Records::const_iterator ModelState::writeExtensionDocument(Records::const_iterator first)
{
    bv::bson::Builder document = beginStateDocument(stateDocuments::ExtensionType);
    document.append("SchemaVersion_ModelStateExtension", 1).append(stateDocuments::Version, getModelStateVersion());
    const auto rest = appendRecords(document, first, m_table.entities.end());
    m_unfinishedDocuments.push_back(document.getView()["_id"].getObjectId());
    insertStateDocument(document);
    return rest;
}

bool ModelState::saveIncrementalState(const std::string& description)
{
    bv::bson::Builder document = createStateHead(stateDocuments::Relative, false);
    document.append(stateDocuments::BaseState, m_table.currentModelBaseStateVersion)
        .append(stateDocuments::Description, description);
    appendRecords(document, m_table.addedOrModifiedEntities.begin(), m_table.addedOrModifiedEntities.end());
    appendRemovals(document, m_table.removedEntities);
    return claimStateDocument(document);
}

bool ModelState::claimStateDocument(const bv::bson::Builder& document)
{
    m_unfinishedDocuments.push_back(document.getView()["_id"].getObjectId());
    if (claimVersion(document, getModelStateVersion()))
        return true;
    // What this save has written of the version is not the version, which another writer has stored.
    deleteUnfinishedDocuments();
    return false;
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
