/*
 * Searches and compares lists of conditions, which keep the order of adding and may repeat a
 * label. Lookup by label stops at the first hit, while matching asks for an entry equal in label,
 * unit and value. Both searches are linear, so comparing two lists can take time in proportion to
 * the product of their lengths.
 */
#include "BVCore/Metadata/DatasetDependencyInfos.h"

#include "BVCore/Json/Json.h"

#include <algorithm>

namespace bv {

std::optional<DatasetDependencyInfo> DatasetDependencyInfos::getDependency(const std::string& label) const
{
    const auto found = std::ranges::find(m_dependencies, label, &DatasetDependencyInfo::getLabel);
    return found != m_dependencies.end() ? std::optional(*found) : std::nullopt;
}

DatasetDependencyInfos DatasetDependencyInfos::findMatchingDependencies(const DatasetDependencyInfos& other) const
{
    DatasetDependencyInfos matching;
    for (const DatasetDependencyInfo& dependency : m_dependencies) {
        if (other.contains(dependency))
            matching.addDependency(dependency);
    }
    return matching;
}

DatasetDependencyInfos DatasetDependencyInfos::findNonMatchingDependencies(const DatasetDependencyInfos& other,
                                                                           bool ignoreMissingLabels) const
{
    DatasetDependencyInfos differing;
    for (const DatasetDependencyInfo& dependency : m_dependencies) {
        const auto counterpart = other.getDependency(dependency.getLabel());
        // A label found in the other list counts when unit or value differs; one it lacks counts
        // unless `ignoreMissingLabels` is set. With Temp = 20 here and Temp = 25 there, the entry
        // is returned either way.
        if (counterpart ? *counterpart != dependency : !ignoreMissingLabels)
            differing.addDependency(dependency);
    }
    return differing;
}

bool DatasetDependencyInfos::operator==(const DatasetDependencyInfos& other) const
{
    // Containment has to hold both ways because entries may repeat: {a, a} has the length of {a,
    // b} and lies wholly within it, yet lacks b.
    return getDependencyCount() == other.getDependencyCount() && containsAllOf(other) && other.containsAllOf(*this);
}

template <>
struct json::FieldTable<DatasetDependencyInfos> {
    static constexpr std::tuple fields{Field{"Infos", &DatasetDependencyInfos::m_dependencies}};
};

void DatasetDependencyInfos::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DatasetDependencyInfos::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool DatasetDependencyInfos::contains(const DatasetDependencyInfo& dependency) const
{
    return std::ranges::find(m_dependencies, dependency) != m_dependencies.end();
}

bool DatasetDependencyInfos::containsAllOf(const DatasetDependencyInfos& other) const
{
    return std::ranges::all_of(other.m_dependencies, [this](const auto& dependency) { return contains(dependency); });
}

} // namespace bv
