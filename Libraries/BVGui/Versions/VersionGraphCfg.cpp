/*
 * Keeps a version history as a list of branches and walks it forwards and backwards. The walks
 * read the structure from dotted names: 3.1.2 is version 2 of branch 3.1, which forks from version
 * 3, and the main branch has an empty name. Insertion sorts the branches and keeps empty ones out,
 * and the lookups rely on that when they read a branch's first or last version. A lookup goes from
 * a name to its branch and then to a place in it. Loading from JSON clears the graph and passes
 * the branches through the same insertion.
 */
#include "BVGui/Versions/VersionGraphCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Types/EnumNames.h"
#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace bv {

namespace {

using Version = VersionGraphCfg::Version;
using Branch = VersionGraphCfg::Branch;

/// The branches by the name of the version that they fork from.
using Forks = std::unordered_map<std::string, std::vector<const Branch*>>;

/// Searches ask this of every branch, so it copies nothing.
std::string_view nameOf(const Branch& branch)
{
    // The branch must not be empty. The result views the first version's name, so it lasts only as
    // long as that name does.
    const std::string_view first = branch.front().getName();
    const size_t dot = first.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : first.substr(0, dot);
}

/// The numbers of a branch's name alternate between a version, where the later one leads, and a branch index.
bool comesBefore(const std::vector<int64_t>& branch, const std::vector<int64_t>& other)
{
    const size_t common = std::min(branch.size(), other.size());
    for (size_t index = 0; index < common; ++index) {
        // Even places hold versions and odd ones branch indices: 5.1 comes before 3.1, but 3.1
        // comes before 3.2.
        if (branch[index] != other[index])
            return index % 2 == 0 ? branch[index] > other[index] : branch[index] < other[index];
    }
    return common % 2 == 0 && branch.size() < other.size();
}

/// 3.1 leads to 3.1 and to 3.1.2.1, but not to 3.10.
bool leadsTo(std::string_view branchName, std::string_view target)
{
    // The size is compared first so that the character after the prefix is read only if there is
    // one.
    return target.starts_with(branchName) && (target.size() == branchName.size() || target[branchName.size()] == '.');
}

/// Takes the forks out as it goes, so that it ends even where the names of a stored graph form a loop.
void collectForks(const std::string& name, Forks& forks, std::list<const Version*>& versions)
{
    // Extraction gives this call its own list of branches, which stays intact while the recursion
    // takes out further nodes.
    const auto node = forks.extract(name);
    if (!node)
        return;
    for (const Branch* branch : node.mapped()) {
        for (const Version& version : *branch) {
            versions.push_back(&version);
            // Depth first: the forks of a version follow it directly, ahead of the next version in
            // its branch.
            collectForks(version.getName(), forks, versions);
        }
    }
}

} // namespace

std::string VersionGraphCfg::incrementVersion(const std::string& name)
{
    if (name.empty())
        return "1";

    // Without a dot, rfind gives npos, and adding 1 wraps to 0, so the whole name is the number.
    // For 3.1.2 the start is 4 and the result 3.1.3.
    const size_t start = name.rfind('.') + 1;
    const auto number = NumberText::parse<int64_t>(name.substr(start));
    // The largest number is refused because adding 1 would overflow. Failure is reported as an
    // empty name.
    if (!number || *number == std::numeric_limits<int64_t>::max()) {
        BV_LOG_ERROR("Version syntax error on version " + inQuotes(name));
        return {};
    }
    return name.substr(0, start) + std::to_string(*number + 1);
}

Branch& VersionGraphCfg::insertBranch(Branch&& branch, std::list<Branch>& branches)
{
    if (branch.empty())
        throw std::runtime_error("Branch is empty");

    const std::string_view name = nameOf(branch);
    const std::vector<int64_t> numbers = Version::getVersionNumbers(name);
    // The main branch has no numbers in its name and leads the list.
    if (numbers.empty())
        return branches.emplace_front(std::move(branch));

    // A stored graph is in order already, so reading it only ever appends.
    if (!branches.empty() && comesBefore(Version::getVersionNumbers(nameOf(branches.back())), numbers))
        return branches.emplace_back(std::move(branch));

    // Finds the first branch that the new one precedes. With 5.1 and 3.1 held, 4.1 passes 5.1 and
    // is placed before 3.1.
    auto place = branches.begin();
    for (; place != branches.end(); ++place) {
        const std::string_view heldName = nameOf(*place);
        // Tested before the order, since equal names do not precede each other and the search
        // would run past.
        if (heldName == name)
            throw std::runtime_error("Branch already exists");
        if (!heldName.empty() && comesBefore(numbers, Version::getVersionNumbers(heldName)))
            break;
    }
    return *branches.insert(place, std::move(branch));
}

// Maps the graph to its JSON keys. Only reading the branches needs extra work; writing passes the
// list on in its present order.
template <>
struct json::FieldTable<VersionGraphCfg> {
    using Branches = std::list<VersionGraphCfg::Branch>;
    // Each branch is inserted where it belongs; empty ones are passed over.
    static constexpr auto writeBranches = [](Writer& writer, const char* key, const Branches& branches) {
        writer.add(key, branches);
    };
    static constexpr auto readBranches = [](const ConstJsonObject& object, const char* key, Branches& branches) {
        for (const ConstJsonArray& versions : getArrayList(object, key)) {
            VersionGraphCfg::Branch branch;
            for (size_t index = 0; index < versions.Size(); ++index)
                branch.push_back(get<VersionGraphCfg::Version>(versions, index));
            // insertBranch throws on an empty branch, so the test keeps one from stopping the
            // whole load.
            if (!branch.empty())
                VersionGraphCfg::insertBranch(std::move(branch), branches);
        }
    };
    static constexpr std::tuple fields{
        Field{"Active", &VersionGraphCfg::m_activeVersionName},
        Field{"ActiveBranch", &VersionGraphCfg::m_activeBranchName},
        CustomField{"Branches", &VersionGraphCfg::m_branches, writeBranches, readBranches}};
};

void VersionGraphCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void VersionGraphCfg::setFromJsonObject(const ConstJsonObject& object)
{
    // Reading inserts into the list that is there, so branches left from before would mix with the
    // stored ones or clash with them.
    clear();
    json::readFields(object, *this);
}

Version& VersionGraphCfg::insertVersion(Version version)
{
    // The search is const, but this graph is not, so the constness can be cast away.
    auto* branch = const_cast<Branch*>(findBranch(version.getBranchName()));
    if (!branch)
        return insertBranch({std::move(version)}).front();

    const int64_t number = version.getVersionNumber();
    // Numbers ascend within a branch, so a higher one than the last belongs at the end.
    if (number > branch->back().getVersionNumber())
        return branch->emplace_back(std::move(version));

    // The last number is not below the new one, so the search finds a place and it can be read
    // without a test. With 1, 2 and 5 held, 4 stops at 5 and goes before it.
    const auto place =
        std::ranges::find_if(*branch, [number](const Version& held) { return held.getVersionNumber() >= number; });
    if (place->getVersionNumber() > number)
        return *branch->insert(place, std::move(version));

    BV_LOG_WARNING("Version " + inQuotes(version.getName()) + " already exists in branch " + inQuotes(nameOf(*branch)));
    // The held version is returned unchanged and the new one is dropped.
    return *place;
}

Version& VersionGraphCfg::insertVersion(const std::string& name, const std::string& parentVersion,
                                        const std::string& label, const std::string& description)
{
    Version version(name, label, description);
    version.setParentVersion(parentVersion);
    return insertVersion(std::move(version));
}

// Takes the name by value, because a reference could belong to the version being erased or to an
// active name being cleared. Later versions and forks stay in the graph.
void VersionGraphCfg::removeVersion(std::string name)
{
    if (const Position position = findVersionIterator(name); position.branch) {
        const_cast<Branch*>(position.branch)->erase(position.version);
        // Other methods read front() and back() without a test, so an emptied branch must go at
        // once.
        m_branches.remove_if([](const Branch& branch) { return branch.empty(); });
    }
    if (m_activeVersionName == name)
        m_activeVersionName.clear();
    if (m_activeBranchName == name)
        m_activeBranchName.clear();
}

Version* VersionGraphCfg::findVersion(const std::string& name)
{
    return const_cast<Version*>(std::as_const(*this).findVersion(name));
}

const Version* VersionGraphCfg::findVersion(const std::string& name) const
{
    const Position position = findVersionIterator(name);
    return position.branch ? &*position.version : nullptr;
}

const Version* VersionGraphCfg::findLastVersion(const std::string& branchName) const
{
    const Branch* branch = findBranch(branchName);
    return branch ? &branch->back() : nullptr;
}

bool VersionGraphCfg::versionIsEndOfBranch(const std::string& name) const
{
    // Looks at the version's own branch only; forks that start from it do not matter.
    return std::ranges::any_of(m_branches, [&](const Branch& branch) { return branch.back() == name; });
}

bool VersionGraphCfg::versionStartingWithNameExists(std::string_view prefix) const
{
    // Compares characters, not numbers, so the prefix 1 also finds version 10.
    const auto matches = [prefix](const Version& version) { return version.getName().starts_with(prefix); };
    return std::ranges::any_of(m_branches, [&](const Branch& branch) { return std::ranges::any_of(branch, matches); });
}

int VersionGraphCfg::getBranchesCountFromNode(const std::string& name) const
{
    // The versions of a branch share their node, so the first one answers for all.
    const auto forksHere = [&](const Branch& branch) { return branch.front().getBranchNodeName() == name; };
    return static_cast<int>(std::ranges::count_if(m_branches, forksHere));
}

// Returns copies; changing them leaves the graph as it is.
std::list<Branch> VersionGraphCfg::getBranchesFromNode(const std::string& name) const
{
    std::list<Branch> branches;
    for (const Branch& branch : m_branches) {
        if (branch.front().getBranchNodeName() == name)
            branches.push_back(branch);
    }
    return branches;
}

const Version* VersionGraphCfg::findNextVersion(const std::string& name, const std::string& preferredBranch) const
{
    Position position;
    return findNextVersion(name, preferredBranch, position);
}

// Excludes the start and includes the end. With preferred branch 3.1, the walk from 1 gives 2, 3,
// 3.1.1 and so on. If the end is not met, it runs until the path stops.
std::list<const Version*> VersionGraphCfg::findNextVersions(const std::string& start,
                                                            const std::string& preferredBranch,
                                                            const std::string& end) const
{
    std::list<const Version*> versions;
    std::unordered_set<const Version*> visited; // The names of a stored graph may form a loop.
    // Carried from step to step, so that each one advances from the last place instead of
    // searching again.
    Position position;
    const Version* next = findNextVersion(start, preferredBranch, position);
    while (next && visited.insert(next).second) {
        versions.push_back(next);
        next = *next == end ? nullptr : findNextVersion(next->getName(), preferredBranch, position);
    }
    return versions;
}

std::list<const Version*> VersionGraphCfg::findAllNextVersions(const std::string& name) const
{
    const Position position = findVersionIterator(name);
    if (!position.branch) {
        BV_LOG_ERROR("Version " + inQuotes(name) + " not found");
        return {};
    }

    // Indexed once, which saves a scan of all branches for every version visited.
    Forks forks;
    for (const Branch& branch : m_branches) {
        if (const std::string node = branch.front().getBranchNodeName(); !node.empty())
            forks[node].push_back(&branch);
    }

    std::list<const Version*> versions;
    for (auto version = std::next(position.version); version != position.branch->end(); ++version) {
        versions.push_back(&*version);
        collectForks(version->getName(), forks, versions);
    }
    // The forks of the starting version come last. With versions 1 to 3 and forks 1.1.1 and 2.1.1,
    // the result for 1 is 2, 2.1.1, 3, 1.1.1.
    collectForks(name, forks, versions);
    return versions;
}

const Version* VersionGraphCfg::findPreviousVersion(const std::string& name) const
{
    const Position position = findVersionIterator(name);
    if (!position.branch) {
        BV_LOG_ERROR("Version " + inQuotes(name) + " not found");
        return nullptr;
    }
    if (position.version != position.branch->begin())
        return &*std::prev(position.version);

    // The node may have been removed, and so may everything before it in its branch.
    for (Version node(position.version->getBranchNodeName()); node.isValid(); node.setName(node.getBranchNodeName())) {
        const Branch* branch = findBranch(node.getBranchName());
        // The loop's own step still runs, so the search moves out to the next enclosing node.
        if (!branch)
            continue;
        const int64_t number = node.getVersionNumber();
        const auto later =
            std::ranges::find_if(*branch, [number](const Version& held) { return held.getVersionNumber() > number; });
        // The one before is the node itself or the nearest earlier version left. If 3 was removed
        // from 1, 2, 3, 5, the predecessor of 3.1.1 is 2.
        if (later != branch->begin())
            return &*std::prev(later);
    }
    return nullptr;
}

const Branch* VersionGraphCfg::findBranch(const std::string& branchName) const
{
    // An empty name finds the main branch. Comparing views avoids a copy for each branch.
    const auto found = std::ranges::find(m_branches, std::string_view(branchName), nameOf);
    return found != m_branches.end() ? &*found : nullptr;
}

VersionGraphCfg::Position VersionGraphCfg::findVersionIterator(const std::string& name) const
{
    // Only the branch that the name points to is searched, from its end, where most of the work on a project happens.
    const Branch* branch = findBranch(Version(name).getBranchName());
    if (!branch)
        return {};
    const auto found = std::find(branch->rbegin(), branch->rend(), name);
    // The base of a reverse iterator lies one past the element it refers to, hence the step back.
    // A position without a branch means not found.
    return found != branch->rend() ? Position{branch, std::prev(found.base())} : Position{};
}

// On entry the position is either empty or already at the named version; on success it is at the
// returned one. After a null result it may be at the end and must not be advanced again.
const Version* VersionGraphCfg::findNextVersion(const std::string& name, const std::string& preferredBranch,
                                                Position& position) const
{
    if (name.empty())
        return nullptr;

    // A fork towards the preferred branch takes precedence over the next version in the same
    // branch. If no such fork is held, the walk stays in its branch.
    if (leadsTo(name, preferredBranch)) {
        for (const Branch& branch : m_branches) {
            if (branch.front().getBranchNodeName() == name && leadsTo(nameOf(branch), preferredBranch)) {
                position = {&branch, branch.begin()};
                return &branch.front();
            }
        }
    }

    if (!position.branch)
        position = findVersionIterator(name);
    if (!position.branch) {
        BV_LOG_ERROR("Version not found " + inQuotes(name));
        return nullptr;
    }
    return ++position.version != position.branch->end() ? &*position.version : nullptr;
}

} // namespace bv
