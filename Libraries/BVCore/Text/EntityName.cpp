#include "BVCore/Text/EntityName.h"

#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>
#include <unordered_set>

namespace bv {
namespace {

std::string_view getLastComponent(std::string_view name)
{
    // Without a slash, npos + 1 is 0.
    return name.substr(name.rfind('/') + 1);
}

} // namespace

size_t EntityName::getTopologyLevel(std::string_view name)
{
    return static_cast<size_t>(std::ranges::count(name, '/'));
}

std::string EntityName::getParentPath(std::string_view name)
{
    const size_t slash = name.rfind('/');
    return std::string(name.substr(0, slash == name.npos ? 0 : slash));
}

std::optional<std::string> EntityName::getSubName(std::string_view name, int topologyLevel)
{
    if (topologyLevel < 0)
        return std::string(topologyLevel == -1 ? getLastComponent(name) : "");

    std::vector<std::string> components = String::split(name, '/');
    if (components.back().empty())
        components.pop_back();
    const auto level = static_cast<size_t>(topologyLevel);
    return level < components.size() ? std::optional(components[level]) : std::nullopt;
}

bool EntityName::isChildOf(std::string_view name, std::string_view parent)
{
    if (!name.starts_with(parent))
        return false;
    return parent.empty() || parent.ends_with('/') || name.size() == parent.size() || name[parent.size()] == '/';
}

std::string EntityName::changeParentPath(std::string_view name, std::string_view newParent)
{
    const size_t level = getTopologyLevel(name);
    const size_t parentLevel = getTopologyLevel(newParent);
    if (parentLevel >= level) {
        BV_LOG_ERROR(R"(Invalid topology level { "CurrentTopo": )" << level << R"(, "NewParentTopo": )" << parentLevel
                                                                   << R"(, "CurrentEntity": ")" << name
                                                                   << R"(", "NewParent": ")" << newParent << R"(" })");
        throw OutOfBoundsException(
            "New parent entity path topology is greater or equal to the entities topology level");
    }
    return std::string(newParent).append(
        name.substr(String::findOccurance(name, '/', static_cast<int>(parentLevel) + 1)));
}

std::string EntityName::changeParentWithTopo(std::string_view name, std::string_view newParent)
{
    return std::string(newParent).append("/").append(getLastComponent(name));
}

std::string EntityName::createUniqueEntityName(std::string_view parent, const std::list<std::string>& existingNames,
                                               std::string_view name, const NamingBehavior& behavior)
{
    const std::unordered_set<std::string_view> taken(existingNames.begin(), existingNames.end());
    const std::string plain = std::string(parent).append("/").append(name);
    if (!behavior.alwaysNumbered && !taken.contains(plain))
        return plain;
    for (int64_t number = behavior.firstNumber;; ++number) {
        std::string candidate = plain + behavior.delimiter + std::to_string(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

std::string EntityName::createUniqueEntityName(std::string_view parent, const std::list<std::string>& existingNames,
                                               std::string_view name)
{
    return createUniqueEntityName(parent, existingNames, name, NamingBehavior());
}

std::list<std::string> EntityName::removeMatchingParentPaths(std::list<std::string> names)
{
    if (names.empty())
        return names;
    for (std::string folder = getParentPath(names.front()); !folder.empty(); folder = getParentPath(folder)) {
        const std::string prefix = folder + '/';
        if (std::ranges::all_of(names, [&](const std::string& name) { return name.starts_with(prefix); })) {
            for (std::string& name : names)
                name.erase(0, prefix.size());
            break;
        }
    }
    return names;
}

} // namespace bv
