/*
 * Does the arithmetic on dotted version names and maps a version to and from JSON. Branch and node
 * names are not stored but cut from the name, one number at a time from the right, so the name
 * alone fixes a version's place in the graph. The path test builds on these cuts, and on the
 * validity check to end its walk.
 */
#include "BVGui/Versions/VersionGraphVersionCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Text/String.h"
#include "BVGui/Types/EnumNames.h"

#include <algorithm>
#include <limits>

namespace bv {

namespace {

std::string beforeLastDot(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

} // namespace

int64_t VersionGraphVersionCfg::getVersionNumber(std::string_view name)
{
    // Without a dot, rfind gives npos, and adding 1 wraps to 0, so the whole name is taken.
    const std::string_view last = name.substr(name.rfind('.') + 1);
    bool failed = false;
    const auto number = String::toNumber<int64_t>(last, failed);
    if (failed)
        BV_LOG_ERROR("Failed to convert version " + inQuotes(last) + " to number");
    return number;
}

std::vector<int64_t> VersionGraphVersionCfg::getVersionNumbers(std::string_view name)
{
    std::vector<int64_t> numbers;
    while (!name.empty()) {
        const std::string_view part = name.substr(0, name.find('.'));
        const auto number = NumberText::parse<int64_t>(part);
        if (!number) {
            BV_LOG_ERROR("Invalid version syntax " + inQuotes(part));
            // Keeps the numbers before the bad part: "3.x.2" gives just 3.
            break;
        }
        numbers.push_back(*number);
        // The last part has no dot after it, so the length is capped to keep remove_prefix within
        // the name.
        name.remove_prefix(std::min(part.size() + 1, name.size()));
    }
    return numbers;
}

bool VersionGraphVersionCfg::isValid(std::string_view name)
{
    return std::ranges::all_of(String::split(name, '.'),
                               [](const std::string& part) { return NumberText::parse<int64_t>(part).has_value(); });
}

bool VersionGraphVersionCfg::isOnActivePath(const std::string& name, const std::string& activeBranchName)
{
    return VersionGraphVersionCfg(name).isOnActivePath(activeBranchName);
}

VersionGraphVersionCfg VersionGraphVersionCfg::createBranchNodeFromBranch(const std::string& branchName)
{
    return VersionGraphVersionCfg(beforeLastDot(branchName));
}

// Must stand before the two JSON methods, whose calls use this specialization.
template <>
struct json::FieldTable<VersionGraphVersionCfg> {
    static constexpr std::tuple fields{Field{"Name", &VersionGraphVersionCfg::m_name},
                                       Field{"Label", &VersionGraphVersionCfg::m_label},
                                       Field{"Description", &VersionGraphVersionCfg::m_description},
                                       Field{"ParentVersion", &VersionGraphVersionCfg::m_parentVersion}};
};

void VersionGraphVersionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void VersionGraphVersionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string VersionGraphVersionCfg::getBranchName() const
{
    return beforeLastDot(m_name);
}

std::string VersionGraphVersionCfg::getBranchNodeName() const
{
    // A single dot, as in "3.1", marks a branch name and not a version; "3.1.2" gives "3".
    if (std::ranges::count(m_name, '.') == 1)
        BV_LOG_ERROR("Version name format error. ThisVersion " + inQuotes(m_name));
    return beforeLastDot(getBranchName());
}

bool VersionGraphVersionCfg::isOnActivePath(const std::string& activeBranchName) const
{
    // Descend from beyond the end of the active branch, node by node, until this version's branch is reached.
    const std::string end = std::to_string(std::numeric_limits<int64_t>::max());
    // The largest number stands for the branch's end, so no existing version is looked up. For
    // active branch "3.1" the probe goes from "3.1.<max>" to "3": version "2" is on the path as 3
    // >= 2, version "4" is not.
    VersionGraphVersionCfg probe(activeBranchName.empty() ? end : activeBranchName + "." + end);
    for (; probe.isValid(); probe.setName(probe.getBranchNodeName())) {
        if (probe.getBranchName() == getBranchName())
            return probe.getVersionNumber() >= getVersionNumber();
    }
    return false;
}

} // namespace bv
