// ModelState: the graph of versions, undo and redo.

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/State/ModelState.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"

namespace {

std::string getNameOrEmpty(const bv::VersionGraphVersionCfg* version)
{
    return version ? version->getName() : std::string();
}

std::vector<int64_t> parseVersionName(const std::string& name)
{
    if (!bv::VersionGraphVersionCfg::isValid(name))
        throw std::invalid_argument("\"" + name + "\" is not the name of a version");
    return bv::VersionGraphVersionCfg::getVersionNumbers(name);
}

std::string formatVersionName(const std::vector<int64_t>& numbers)
{
    std::string name;
    for (const int64_t number : numbers)
        name.append(name.empty() ? "" : ".").append(std::to_string(number));
    return name;
}

} // namespace

void ModelState::loadVersionGraph()
{
    // The lists of entities stay on the server, since the graph needs only names, parents and
    // texts.
    const bv::bson::Document projection =
        bv::bson::document("_id", 0, stateDocuments::Version, 1, stateDocuments::ParentVersion, 1,
                           stateDocuments::Description, 1, stateDocuments::Label, 1);
    // Filled aside and moved in at the end, so a read that throws part way leaves the current
    // graph as it was.
    bv::VersionGraphCfg graph;
    for (const bv::bson::Document& state : DataBase::instance().getCollection().find(
             stateDocuments::ofTypes({stateDocuments::StateType, stateDocuments::InactiveStateType}),
             {.projection = projection})) {
        graph.insertVersion(state[stateDocuments::Version].getString(),
                            state[stateDocuments::ParentVersion].getString(), state[stateDocuments::Label].getOr(""),
                            state[stateDocuments::Description].getOr(""));
    }
    m_versionGraph = std::move(graph);
    // If its state document did arrive, it is a complete version like any other.
    m_unfinishedVersion.clear();
    m_unfinishedDocuments.clear();
}

bool ModelState::undoLastOperation()
{
    const std::string previous = getPreviousVersion(getModelStateVersion());
    return !previous.empty() && loadModelState(previous, true);
}

bool ModelState::redoNextOperation()
{
    const std::string next = getNextVersion(getModelStateVersion());
    return !next.empty() && loadModelState(next, true);
}

std::string ModelState::getNextVersion(const std::string& version) const
{
    return getNameOrEmpty(m_versionGraph.findNextVersion(version));
}

std::string ModelState::getPreviousVersion(const std::string& version) const
{
    return getNameOrEmpty(m_versionGraph.findPreviousVersion(version));
}

std::string ModelState::getLastVersionInActiveBranch() const
{
    return getNameOrEmpty(m_versionGraph.findLastVersion());
}

// Works on the name alone, without the graph. "5.1.3" gives "5.1.2"; "5.1.1" is the first on its
// branch, so the branch number goes too and "5" remains. "1" has nothing before it and throws.
std::string ModelState::getPrecedingVersion(const std::string& version) const
{
    std::vector<int64_t> numbers = parseVersionName(version);
    if (numbers.back() != 1) {
        --numbers.back();
    } else if (numbers.size() == 1) {
        throw std::runtime_error("Internal error. Model state switch to version 0 intended.");
    } else if (numbers.size() == 2) {
        // Two numbers are the form of a branch name, as createAndActivateNewBranch builds it, so
        // "5.1" has no version to step back to.
        throw std::runtime_error(
            "Internal error. Switch to Model state version not possible because of unexpected format.");
    } else {
        numbers.resize(numbers.size() - 2);
    }
    return formatVersionName(numbers);
}

// Goes one step from the first version towards the second, again by name alone. On the way to
// "5.1.2", "3" gives "4", "5" gives "5.1.1" and "5.1.1" gives "5.1.2", which then stays as it is.
// The first version must lie on the way to the second, since only its last number is compared.
std::string ModelState::getProceedingVersion(const std::string& from, const std::string& to) const
{
    std::vector<int64_t> numbers = parseVersionName(from);
    const std::vector<int64_t> target = parseVersionName(to);
    const auto targetAt = [&target](size_t index) { return index < target.size() ? target[index] : -1; };

    if (numbers.back() < targetAt(numbers.size() - 1))
        ++numbers.back();
    else if (numbers != target)
        numbers.insert(numbers.end(), {targetAt(numbers.size()), 1});
    return formatVersionName(numbers);
}

bool ModelState::isVersionInActiveBranch(const std::string& version) const
{
    return isVersionInBranch(version, getActiveBranch());
}

bool ModelState::isVersionInBranch(const std::string& version, const std::string& branch)
{
    // The validity check comes first, so that a malformed name is answered with false and does not
    // reach the path comparison.
    return bv::VersionGraphVersionCfg::isValid(version) && bv::VersionGraphVersionCfg::isOnActivePath(version, branch);
}

std::string ModelState::getBranchOf(const std::string& version)
{
    // Derived from the name, so the version need not be in the graph.
    return bv::VersionGraphVersionCfg(version).getBranchName();
}

// Takes the first free number below the active version: at "3", with "3.1" already a branch, the
// new branch is "3.2" and the active version "3.2.0". No version is inserted here; number 0 only
// stands before the branch's first, so that counting up from it gives "3.2.1".
void ModelState::createAndActivateNewBranch()
{
    std::string branch;
    for (int index = 1; branch.empty() || m_versionGraph.getBranchExists(branch); ++index)
        branch = getModelStateVersion() + "." + std::to_string(index);
    m_versionGraph.setActiveBranchName(branch);
    m_versionGraph.setActiveVersionName(branch + ".0");
}

std::list<std::string> ModelState::removeRedoModelStates()
{
    if (m_readOnly) {
        BV_LOG_ERROR("Attempting to modify read-only model state");
        return {};
    }

    // Names are copied while the graph is still whole, since the loop below removes the very
    // versions these pointers lead to.
    std::list<std::string> names;
    for (const bv::VersionGraphVersionCfg* version : m_versionGraph.findAllNextVersions(getModelStateVersion()))
        names.push_back(version->getName());

    // The active branch is left first, and descendants go before their ancestors: whenever this is interrupted, every
    // version that remains can be loaded.
    activateBranch(getModelStateVersion());
    storeCurrentVersionInModelEntity();
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        // The documents go before the graph's entry, so a deletion that throws leaves the version
        // listed.
        deleteModelVersion(*name);
        m_versionGraph.removeVersion(*name);
    }
    return names;
}

void ModelState::deleteModelVersion(const std::string& version)
{
    // The state document goes first: loadVersionGraph lists versions by it, so an interruption
    // between the two deletions leaves no listed version without its extensions.
    for (const char* type : {stateDocuments::StateType, stateDocuments::ExtensionType})
        DataBase::instance().getCollection().deleteMany(
            bv::bson::document(stateDocuments::SchemaType, type, stateDocuments::Version, version));
}

std::string ModelState::getVersionDescription(const std::string& version) const
{
    if (const bv::VersionGraphVersionCfg* found = m_versionGraph.findVersion(version))
        return found->getDescription();
    BV_LOG_ERROR("Version \"" << version << "\" does not exist");
    return {};
}

std::string ModelState::getRedoModelStateDescription() const
{
    const bv::VersionGraphVersionCfg* next = m_versionGraph.findNextVersion(getModelStateVersion());
    // Having nothing to redo is an ordinary case, so unlike getVersionDescription this logs no
    // error.
    return next ? next->getDescription() : std::string();
}

// Writes the description and label from the graph to the stored document, so they must be changed
// in the graph first. With $set the document's other members, such as its entity lists, stay
// untouched.
void ModelState::updateVersionEntity(const std::string& version)
{
    const bv::VersionGraphVersionCfg* found = m_versionGraph.findVersion(version);
    if (!found) {
        BV_LOG_ERROR("Version not found \"" << version << "\"");
    } else if (m_readOnly) {
        BV_LOG_ERROR("Attempting to modify read-only model state");
    } else {
        DataBase::instance().getCollection().updateOne(
            bv::bson::document(stateDocuments::SchemaType, stateDocuments::StateType, stateDocuments::Version, version),
            bv::bson::document("$set", bv::bson::document(stateDocuments::Description, found->getDescription(),
                                                          stateDocuments::Label, found->getLabel())));
    }
}
