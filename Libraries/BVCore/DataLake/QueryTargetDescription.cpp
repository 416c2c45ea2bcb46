#include "BVCore/DataLake/QueryTargetDescription.h"

#include "BVCore/Json/Json.h"

namespace bv {

QueryTargetDescription::QueryTargetDescription(TupleInstance tuple, std::string fieldName, std::string label)
    : m_tupleInstance(std::move(tuple)), m_fieldName(std::move(fieldName)), m_label(std::move(label))
{}

template <>
struct json::FieldTable<QueryTargetDescription> {
    static constexpr std::tuple fields{Field{"mongoField", &QueryTargetDescription::m_fieldName},
                                       Field{"TargetLabel", &QueryTargetDescription::m_label},
                                       Field{"Tuple", &QueryTargetDescription::m_tupleInstance}};
};

void QueryTargetDescription::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void QueryTargetDescription::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
