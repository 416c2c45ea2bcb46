#include "BVCore/Metadata/DatasetDependencyInfo.h"

#include "BVCore/Json/Json.h"

namespace bv {

bool DatasetDependencyInfo::operator==(const DatasetDependencyInfo& other) const
{
    return m_label == other.m_label && m_unit == other.m_unit && m_value == other.m_value;
}

void DatasetDependencyInfo::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Label", m_label).add("Unit", m_unit).add("Value", m_value);
}

void DatasetDependencyInfo::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Label", m_label).read("Unit", m_unit).read("Value", m_value);
}

} // namespace bv
