// ModelState: opening a project and loading the table of a version.

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"

#include <set>

namespace {

// Finds the main document of a version only. Its extensions carry another schema type and are
// fetched by loadState. A version without a document is logged and gives an empty result, so each
// caller decides whether that ends the loading.
std::optional<bv::bson::Document> findStateDocument(const std::string& version)
{
    auto state = DataBase::instance().getCollection().findOne(
        bv::bson::document(stateDocuments::SchemaType, stateDocuments::StateType, stateDocuments::Version, version));
    if (!state) {
        BV_LOG_AS("ModelState::loadModelState", bv::ERROR_LOG,
                  "Model state not found { \"Version\": \"" << version << "\" }");
    }
    return state;
}

} // namespace

// Wraps openVersion in a snapshot of the graph, the two initial versions and the recorded pair,
// because openVersion overwrites these before it knows whether a table can be loaded.
// m_unreadableVersions is left out of the snapshot, so the list of versions that were tried
// outlives a failure.
bool ModelState::openProject(const std::string& requestedVersion)
{
    // A project that cannot be opened leaves the versions as they were, so that a later save still follows on them.
    const bv::VersionGraphCfg formerGraph = m_versionGraph;
    const std::array formerInitialVersions{m_originalInitialVersion, m_customInitialVersion};
    const std::array formerRecord{m_activeBranchInModelEntity, m_activeVersionInModelEntity};
    const auto restore = [&] {
        m_versionGraph = formerGraph;
        m_originalInitialVersion = formerInitialVersions[0];
        m_customInitialVersion = formerInitialVersions[1];
        m_activeBranchInModelEntity = formerRecord[0];
        m_activeVersionInModelEntity = formerRecord[1];
    };
    // Failure comes in two forms, a plain false and an exception, and both must pass through
    // restore. The exception is then passed on unchanged.
    try {
        if (openVersion(requestedVersion))
            return true;
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return false;
}

// The graph has to be loaded first, since the questions about branches and successors below are
// answered from it. Without a "Model" document there is no project to open, and the result is
// false.
bool ModelState::openVersion(const std::string& requestedVersion)
{
    loadVersionGraph();
    VersionInformation initial;
    const std::optional<bv::bson::Document> model = getActiveModelState(initial);
    if (!model)
        return false;

    initial.isEndOfBranch = m_versionGraph.versionIsEndOfBranch(initial.version);
    initial.isOriginalBranch = true;
    m_originalInitialVersion = initial;
    m_customInitialVersion = {};
    readAdditionalProjectInformation(*model);

    // A requested version that the graph does not know is only logged, and the project then opens
    // at its recorded version. An empty request means the recorded version from the start.
    if (!requestedVersion.empty() && m_versionGraph.findVersion(requestedVersion)) {
        const std::string branch = getBranchOf(requestedVersion);
        // The comparison with initial.branch still sees the recorded branch, because the right
        // side is evaluated before the assignment replaces it.
        initial = {branch, requestedVersion, !hasNextVersion(requestedVersion), branch == initial.branch};
        m_customInitialVersion = initial;
    } else if (!requestedVersion.empty()) {
        BV_LOG_ERROR("The requested version \"" << requestedVersion << "\" does not exist");
    }

    // Taking the pair as recorded keeps a mere look at another version from changing the project.
    m_activeBranchInModelEntity = initial.branch;
    m_activeVersionInModelEntity = initial.version;
    m_versionGraph.setActiveBranchName(initial.branch);
    // An empty recorded version stands for the last one of the active branch, so the branch has to
    // be set in the graph before this line.
    const std::string version = initial.version.empty() ? getLastVersionInActiveBranch() : initial.version;
    m_unreadableVersions.clear();
    // A version asked for by name is loaded or refused, never replaced by an earlier one. Only the
    // recorded version may fall back.
    if (!m_customInitialVersion.version.empty())
        return loadModelState(version, true);
    return loadNewestReadableVersion(version);
}

// Walks back from the given version until one loads. If 7 and 6 are damaged and 5 is sound, 7 and
// 6 end up in m_unreadableVersions and 5 is loaded. The set of tried versions ends the walk if
// getVersionBefore returns one that has already failed.
bool ModelState::loadNewestReadableVersion(const std::string& version)
{
    // The project stays recorded at the version that could not be read, so that every opening says so until the
    // project is mended, or a change makes a new version.
    std::set<std::string> tried;
    for (std::string candidate = version; !candidate.empty() && tried.insert(candidate).second;
         candidate = getVersionBefore(candidate)) {
        // This text stays in place when loadVersion returns false. The two handlers below replace
        // it with the message of the exception. Exceptions of other types leave the loop and end
        // the opening.
        std::string reason = "its state is missing or incomplete";
        try {
            if (loadVersion(candidate, true, m_unreadableVersions.empty()))
                return true;
        } catch (const bv::bson::Exception& damage) {
            reason = damage.what();
        } catch (const std::logic_error& damage) {
            reason = damage.what();
        }
        BV_LOG_WARNING("Version \"" << candidate << "\" of the project cannot be read: " << reason);
        // The entry also switches off recording for the candidates that follow, since loadVersion
        // is told to record only while this list is empty.
        m_unreadableVersions.push_back({candidate, reason});
        // Going back starts from the branch of the version that could not be read.
        m_versionGraph.setActiveBranchName(getBranchOf(candidate));
    }
    return false;
}

// Relies on the loop above having made the branch of the failed version the active one, because
// the fallback asks for the last version of the active branch.
std::string ModelState::getVersionBefore(const std::string& version) const
{
    // A version that has no state document at all is not in the graph either: then the branch's last one is next.
    return m_versionGraph.findVersion(version) ? getPreviousVersion(version) : getLastVersionInActiveBranch();
}

// Returns the whole document besides the branch and version, so that openVersion can read further
// project information without a second query. The argument stays untouched when there is no
// document.
std::optional<bv::bson::Document> ModelState::getActiveModelState(VersionInformation& information) const
{
    auto model = stateDocuments::findModelDocument(DataBase::instance().getCollection());
    if (model) {
        information.branch = (*model)[stateDocuments::ActiveBranch].getString();
        information.version = (*model)[stateDocuments::ActiveVersion].getString();
    }
    return model;
}

// Moves the "Model" document back after a requested version was opened in place of the recorded
// one. With 7 recorded and 5 requested on the same branch, it names 7 again.
void ModelState::restoreOriginalVersionIfNeeded()
{
    // Two ends of the same branch are the same version, so there is nothing to go back to.
    const bool isSameEnd = m_customInitialVersion.isOriginalBranch && m_customInitialVersion.isEndOfBranch &&
                           m_originalInitialVersion.isEndOfBranch;
    if (!m_customInitialVersion.version.empty() && !isSameEnd)
        storeVersionInModelEntityIfExists(m_originalInitialVersion.branch, m_originalInitialVersion.version);
}

bool ModelState::loadModelState(const std::string& version, bool useVersionGraph)
{
    return loadVersion(version, useVersionGraph, true);
}

// Everything is read into a local table first. Until the reading has succeeded, neither the
// members nor the "Model" document change, so a false result or an exception leaves the current
// state usable.
bool ModelState::loadVersion(const std::string& version, bool useVersionGraph, bool recordsActiveVersion)
{
    BV_LOG_DETAILED("Loading model state { \"Version\": \"" << version << "\" }");
    const std::optional<bv::bson::Document> document = findStateDocument(version);
    if (!document)
        return false;

    Table table;
    if (!loadModelFromDocument(*document, useVersionGraph, table)) {
        BV_LOG_ERROR("Failed to load model state { \"Version\": \"" << version << "\" }");
        return false;
    }

    // An earlier version keeps the active branch, so that redo can return along it.
    const std::string branch = isVersionInActiveBranch(version) ? getActiveBranch() : getBranchOf(version);
    // Comes before the graph and table are changed: if the write throws, both still describe the
    // version loaded before.
    if (recordsActiveVersion)
        storeVersionInModelEntity(branch, version);
    m_versionGraph.setActiveBranchName(branch);
    m_versionGraph.setActiveVersionName(version);
    m_table = std::move(table);
    buildChildrenInformation();
    return true;
}

// A relative state is rebuilt from its base. For version 7 with base 4, the chain is 5, 6, 7:
// document 4 is loaded by recursion, then the three changes are applied in that order. On failure
// the table may be partly filled, and the caller must discard it.
bool ModelState::loadModelFromDocument(bv::bson::View document, bool useVersionGraph, Table& table) const
{
    const std::string version = document[stateDocuments::Version].getString();
    const std::string_view type = document[stateDocuments::StorageType].getStringView();
    if (type == stateDocuments::Absolute) {
        table.currentModelBaseStateVersion = version;
        loadState(document, stateDocuments::Absolute, table.entities);
        return true;
    }
    if (type != stateDocuments::Relative) {
        BV_LOG_ERROR("Unknown storage type");
        return false;
    }

    const std::string base = document[stateDocuments::BaseState].getString();
    const std::vector<std::string> versions = getVersionsBetween(base, version, useVersionGraph);
    // The chain must end at the wanted version; otherwise the table would silently be that of
    // another one.
    if (versions.empty() || versions.back() != version) {
        BV_LOG_ERROR("No versions lead from \"" << base << "\" to \"" << version << "\"");
        return false;
    }
    const std::optional<bv::bson::Document> baseDocument = findStateDocument(base);
    if (!baseDocument || !loadModelFromDocument(*baseDocument, true, table))
        return false;
    return loadIncrementalStates(base, versions, table);
}

// The result leaves out the base and includes the target, in the order in which the states must be
// applied. It is empty when no path is found.
std::vector<std::string> ModelState::getVersionsBetween(const std::string& base, const std::string& target,
                                                        bool useVersionGraph) const
{
    std::vector<std::string> versions;
    if (useVersionGraph) {
        for (const bv::VersionGraphVersionCfg* next :
             m_versionGraph.findNextVersions(base, getBranchOf(target), target))
            versions.push_back(next->getName());
        return versions;
    }

    // Guards the loop below, which ends only on reaching the target. With base number 9 and target
    // number 7 on one branch, it would walk away from the target, so the result stays empty.
    const bool liesBefore =
        isVersionInBranch(base, getBranchOf(target)) &&
        (getBranchOf(base) != getBranchOf(target) ||
         bv::VersionGraphVersionCfg::getVersionNumber(base) < bv::VersionGraphVersionCfg::getVersionNumber(target));
    for (std::string current = base; liesBefore && current != target;)
        current = versions.emplace_back(getProceedingVersion(current, target));
    return versions;
}

bool ModelState::loadIncrementalStates(const std::string& base, const std::vector<std::string>& versions, Table& table)
{
    // One query fetches all states, in whatever order the store returns them. The map lets the
    // loop below apply them in the order of the chain.
    std::map<std::string, bv::bson::Document> states;
    const bv::bson::Document filter = bv::bson::document(stateDocuments::SchemaType, stateDocuments::StateType,
                                                         stateDocuments::Version, bv::bson::document("$in", versions));
    for (const bv::bson::Document& state : DataBase::instance().getCollection().find(filter))
        states.try_emplace(state[stateDocuments::Version].getString(), state);

    std::string previous = base;
    for (const std::string& version : versions) {
        const auto state = states.find(version);
        // A state that is missing from the store is missing from the graph too, and shows only as a gap in the chain.
        const std::string parent =
            state == states.end() ? version : state->second[stateDocuments::ParentVersion].getString();
        // Each state must name its predecessor as parent. With base 4 and no document for 6 in the
        // chain 5, 6, 7, parent becomes 6 while the previous version is 5, so the mismatch returns
        // before the end iterator is used below.
        if (parent != std::exchange(previous, version)) {
            BV_LOG_ERROR("Relative model state not found: " << parent);
            return false;
        }
        loadState(state->second, stateDocuments::Relative, table.entities);
        ++table.relativeStatesSinceAbsolute;
    }
    return true;
}

// A wrong schema number or storage type is logged, and the loading goes on.
void ModelState::loadState(bv::bson::View document, std::string_view expectedType, Records& entities)
{
    if (const int32_t schema = document[stateDocuments::StateSchemaVersion].getInt32(); schema != 1)
        BV_LOG_ERROR("Invalid \"SchemaVersion_ModelState\": (" << schema << ")");
    if (const std::string type = document[stateDocuments::StorageType].getString(); type != expectedType) {
        BV_LOG_ERROR("Invalid type { \"ExpectedType\": \"" << expectedType << "\", \"ActualType\": \"" << type
                                                           << "\" }");
    }

    loadStateData(document, entities);
    if (document[stateDocuments::Extension].getBool()) {
        const bv::bson::Document filter =
            bv::bson::document(stateDocuments::SchemaType, stateDocuments::ExtensionType, stateDocuments::Version,
                               document[stateDocuments::Version]);
        // The order of the extensions does not matter: an absolute state is split so that each
        // record stands in one document only.
        for (const bv::bson::Document& extension : DataBase::instance().getCollection().find(filter))
            loadStateData(extension, entities);
    }
}

// Removals come before additions, so an ID that appears in both ends up present. Absent arrays
// read as empty, because the writer leaves out groups without records.
void ModelState::loadStateData(bv::bson::View document, Records& entities)
{
    const auto readArray = [document](const char* key) { return document[key].getOr(std::vector<bv::UID>()); };
    for (const stateDocuments::RecordKeys& keys : stateDocuments::Records) {
        for (const bv::UID id : readArray(keys.removedIDs))
            entities.erase(id);
    }

    for (const tEntityType type : {ModelStateEntity::TOPOLOGY, ModelStateEntity::DATA}) {
        const stateDocuments::RecordKeys& keys = stateDocuments::Records[type];
        const std::vector<bv::UID> ids = readArray(keys.ids);
        const std::vector<bv::UID> parents = readArray(keys.parents);
        const std::vector<bv::UID> versions = readArray(keys.versions);
        // Checked before any element is read, since the loop indexes all three arrays by the
        // length of the first. loadNewestReadableVersion catches this exception and goes on to an
        // earlier version.
        if (parents.size() != ids.size() || versions.size() != ids.size())
            throw bv::bson::Exception("The arrays of a model state have different lengths");

        // The IDs ascend, so each record belongs right behind the previous one, or close to it.
        auto position = entities.begin();
        for (size_t index = 0; index < ids.size(); ++index) {
            // The position is only a hint: a wrong one costs time, not correctness. An ID already
            // in the table gets its record replaced, which is how a relative state modifies an
            // entity.
            position = entities.insert_or_assign(position, ids[index],
                                                 ModelStateEntity(versions[index], parents[index], type));
            ++position;
        }
    }
}
