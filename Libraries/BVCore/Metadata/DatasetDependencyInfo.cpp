/*
 * Compares one label, unit and value triple and moves it to and from JSON through a single table
 * of fields, so that writing and reading cannot drift apart.
 */
#include "BVCore/Metadata/DatasetDependencyInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

bool DatasetDependencyInfo::operator==(const DatasetDependencyInfo& other) const
{
    return m_label == other.m_label && m_unit == other.m_unit && m_value == other.m_value;
}

// Stands ahead of the two functions below, since a specialization must be declared before the
// first use that would instantiate it.
template <>
struct json::FieldTable<DatasetDependencyInfo> {
    static constexpr std::tuple fields{Field{"Label", &DatasetDependencyInfo::m_label},
                                       Field{"Unit", &DatasetDependencyInfo::m_unit},
                                       Field{"Value", &DatasetDependencyInfo::m_value}};
};

void DatasetDependencyInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DatasetDependencyInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
