// ModelState: upgrading old projects, cleaning up, and the record for diagnosis.

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>

namespace {

// The types that mark a stored version, including the inactive ones of schema 1. The search for
// dangling entities stops at the first document of any of them.
const std::initializer_list<std::string_view> c_allStateTypes = {
    stateDocuments::StateType, stateDocuments::ExtensionType, stateDocuments::InactiveStateType,
    stateDocuments::InactiveExtensionType};

/// An object ID begins with the four bytes of the second in which it was made.
bv::bson::ObjectId getFirstIdOfSameSecond(const bv::bson::ObjectId& id)
{
    // The remaining bytes stay zero, which makes this the smallest ID of that second, as IDs are
    // compared byte by byte from the front.
    bv::bson::ObjectId::Bytes bytes{};
    std::copy_n(id.getBytes().begin(), 4, bytes.begin());
    return bv::bson::ObjectId(bytes);
}

} // namespace

// Acts only on schema 1; a project without a "Model" document is left alone. The schema number is
// written as the last step of the upgrade, so an interrupted one is still found at 1 here and
// starts again.
void ModelState::checkAndUpgradeDataBaseSchema()
{
    const auto model = stateDocuments::findModelDocument(DataBase::instance().getCollection());
    if (model && (*model)[stateDocuments::ModelSchemaVersion].getInt64() == 1)
        updateSchema_1_2();
}

// Each step can be repeated: the parent links follow from the storage order alone, and an active
// version that is already recorded is not replaced.
void ModelState::updateSchema_1_2()
{
    using bv::bson::document;
    // Refused before anything is read or written, and with an exception, unlike
    // removeDanglingModelEntities, which logs and returns.
    if (m_readOnly) {
        constexpr char refusal[] = "Attempting to update read-only model state";
        BV_LOG_ERROR(refusal);
        throw bv::InvalidVersionException(refusal);
    }

    // In schema 1 the versions form one chain in storage order, and those after the active one are inactive.
    const bv::mongo::Collection project = DataBase::instance().getCollection();
    // The list is read completely before the loop starts to update the same documents. The "_id"
    // needs no mention in the projection, as MongoDB returns it unless told otherwise.
    const std::vector<bv::bson::Document> states =
        project
            .find(stateDocuments::ofTypes({stateDocuments::StateType, stateDocuments::InactiveStateType}),
                  {.projection = document(stateDocuments::SchemaType, 1, stateDocuments::Version, 1),
                   .sort = document("$natural", 1)})
            .toVector();
    std::string previousVersion;
    std::string lastActiveVersion;
    bool hasInactiveStates = false;
    // With A and B active and C inactive, the parents become empty, A and B, and lastActiveVersion
    // ends as B. That value is stored only if an inactive state was found.
    for (const bv::bson::Document& state : states) {
        project.updateOne(document("_id", state["_id"]),
                          document("$set", document(stateDocuments::ParentVersion, previousVersion)));
        previousVersion = state[stateDocuments::Version].getString();
        if (state[stateDocuments::SchemaType].getStringView() == stateDocuments::StateType)
            lastActiveVersion = previousVersion;
        else
            hasInactiveStates = true;
    }

    // Recorded before the marks go, so that an upgrade which is interrupted and repeated still knows it.
    if (!stateDocuments::findModelDocument(project)->contains(stateDocuments::ActiveVersion))
        updateModelDocument(document(stateDocuments::ActiveVersion, hasInactiveStates ? lastActiveVersion : ""));
    // Loading looks only for the active types, so the versions after the active one can be loaded
    // again only once their marks are changed. Extensions have to change along with their states,
    // or a large state would lose part of its records.
    for (const auto& [inactive, active] :
         {std::pair(stateDocuments::InactiveStateType, stateDocuments::StateType),
          std::pair(stateDocuments::InactiveExtensionType, stateDocuments::ExtensionType)})
        project.updateMany(document(stateDocuments::SchemaType, inactive),
                           document("$set", document(stateDocuments::SchemaType, active)));

    updateModelDocument(document(stateDocuments::ModelSchemaVersion, stateDocuments::CurrentModelSchema, "ModelType",
                                 "Parametric3D", stateDocuments::ActiveBranch, ""));
}

// A save stores entities before the state that refers to them, so entities newer than the last
// state document belong to no version. For E1, S1, E2, E3 in storage order, E3 and E2 are deleted,
// and the walk stops at S1.
void ModelState::removeDanglingModelEntities()
{
    using bv::bson::document;
    if (m_readOnly) {
        BV_LOG_ERROR("Attempting to modify read-only model state");
        return;
    }

    const bv::mongo::Collection project = DataBase::instance().getCollection();
    const bv::mongo::FindOptions newestFirst{
        .projection =
            document(stateDocuments::SchemaType, 1, DataStorageAPI::c_entityIdKey, 1, stateDocuments::Version, 1),
        .sort = document("$natural", -1)};
    // Without any state document there is no mark to stop at, and nothing is deleted.
    const auto lastState = project.findOne(stateDocuments::ofTypes(c_allStateTypes), newestFirst);
    if (!lastState)
        return;

    // IDs made by different processes within one second need not ascend, so the search starts at
    // the beginning of that second. It may therefore include documents stored before the state,
    // but newest first these come after it and are not reached.
    const bv::bson::ObjectId bound = getFirstIdOfSameSecond((*lastState)["_id"].getObjectId());
    bv::mongo::Cursor candidates = project.find(document("_id", document("$gte", bound)), newestFirst);
    bv::bson::ArrayBuilder dangling;
    if (getDanglingEntities(candidates, dangling))
        project.deleteMany(document("_id", document("$in", dangling)));
}

// Relies on the cursor running from newest to oldest, since everything before the first state
// document counts as dangling. The result tells whether there is anything to delete.
bool ModelState::getDanglingEntities(bv::mongo::Cursor& newestFirst, bv::bson::ArrayBuilder& objectIDs) const
{
    for (const bv::bson::Document& document : newestFirst) {
        const std::string type = document[stateDocuments::SchemaType].getOr("");
        if (std::ranges::find(c_allStateTypes, type) != c_allStateTypes.end())
            break;
        // The "Model" document names the active version, and what has no entity ID is no entity.
        if (type == stateDocuments::ModelType || !document.contains(DataStorageAPI::c_entityIdKey))
            continue;
        // The preview image and the description are kept although no state has followed them. Both
        // members must hold the project's current values when this runs, or their entities would
        // be deleted.
        const Attachment entity{document[DataStorageAPI::c_entityIdKey].getUInt64(),
                                document[stateDocuments::Version].getUInt64()};
        if (entity != m_previewImage && entity != m_description)
            objectIDs.append(document["_id"]);
    }
    return objectIDs.count() > 0;
}

void ModelState::VersionInformation::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::Writer(object, allocator)
        .add("Branch", branch)
        .add("Version", version)
        .add("IsOriginalBranch", isOriginalBranch)
        .add("IsEndOfBranch", isEndOfBranch);
}

void ModelState::getDebugInformation(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    // Turns a map entry into an object such as { "ID": 12, "Info": ... }. The inner function keeps
    // only the pointer to the key, which stays valid because the callers pass string literals.
    const auto withID = [](const char* valueKey) {
        return [valueKey](bv::json::Writer& entry, const auto& pair) {
            entry.add("ID", pair.first).add(valueKey, pair.second);
        };
    };
    // The recorded branch and version can differ from the active ones in the graph: after falling
    // back from an unreadable version, the record still names that version, while the graph names
    // the one loaded.
    bv::json::Writer(object, allocator)
        .add("CurrentModelBaseStateVersion", m_table.currentModelBaseStateVersion)
        .addObjects("Entities", m_table.entities, withID("Info"))
        .addObjects("AddedOrModifiedEntities", m_table.addedOrModifiedEntities, withID("Info"))
        .addObjects("RemovedEntities", m_table.removedEntities, withID("Info"))
        .addObjects("EntityChildrenList", m_table.entityChildrenList, withID("Childs"))
        .add("StateModified", m_table.stateModified)
        .add("MaxNumberArrayEntitiesPerState", maxNumberArrayEntitiesPerState)
        .add("ActiveBranchInModelEntity", m_activeBranchInModelEntity)
        .add("ActiveVersionInModelEntity", m_activeVersionInModelEntity)
        .add("PreviewImageUID", m_previewImage.id)
        .add("PreviewImageVersion", m_previewImage.version)
        .add("PreviewImageFormat", bv::toString(m_previewImageFormat))
        .add("DescriptionUID", m_description.id)
        .add("DescriptionVersion", m_description.version)
        .add("DescriptionSyntax", bv::toString(m_descriptionSyntax))
        .add("VersionGraph", m_versionGraph)
        .add("OriginalInitialVersion", m_originalInitialVersion)
        .add("CustomInitialVersion", m_customInitialVersion);
}
