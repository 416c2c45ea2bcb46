#include "BVCore/DataLake/QueryTargetDescription.h"

#include "BVCore/Json/Json.h"

namespace bv {

QueryTargetDescription::QueryTargetDescription(TupleInstance tuple, std::string fieldName, std::string label)
    : m_tupleInstance(std::move(tuple)), m_fieldName(std::move(fieldName)), m_label(std::move(label))
{}

void QueryTargetDescription::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("mongoField", m_fieldName)
        .add("TargetLabel", m_label)
        .add("Tuple", m_tupleInstance);
}

void QueryTargetDescription::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("mongoField", m_fieldName).read("TargetLabel", m_label).read("Tuple", m_tupleInstance);
}

} // namespace bv
