#include "BVCore/DataLake/QueryDescription.h"

#include "BVCore/Json/Json.h"

namespace bv {

QueryDescription::QueryDescription(ValueComparisonDescription comparison, QueryTargetDescription target)
    : m_target(std::move(target)), m_comparison(std::move(comparison))
{}

template <>
struct json::FieldTable<QueryDescription> {
    static constexpr std::tuple fields{Field{"comparison", &QueryDescription::m_comparison},
                                       Field{"targetDesc", &QueryDescription::m_target}};
};

void QueryDescription::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void QueryDescription::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
