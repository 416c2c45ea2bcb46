#include "BVCore/DataLake/QueryDescription.h"

#include "BVCore/Json/Json.h"

namespace bv {

QueryDescription::QueryDescription(ValueComparisonDescription comparison, QueryTargetDescription target)
    : m_target(std::move(target)), m_comparison(std::move(comparison))
{}

void QueryDescription::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("comparison", m_comparison).add("targetDesc", m_target);
}

void QueryDescription::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("comparison", m_comparison).read("targetDesc", m_target);
}

} // namespace bv
