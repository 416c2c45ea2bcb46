#include "BVCore/DataLake/ValueComparisonDescription.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Variable/TupleDescriptionSingle.h"

namespace bv {

ValueComparisonDescription::ValueComparisonDescription(std::string name, std::string comparator, std::string value,
                                                       TupleInstance tuple)
    : m_name(std::move(name)), m_comparator(std::move(comparator)), m_value(std::move(value)),
      m_tupleInstance(std::move(tuple))
{}

ValueComparisonDescription::ValueComparisonDescription(std::string name, std::string comparator, std::string value,
                                                       const std::string& dataType, const std::string& unit)
    : ValueComparisonDescription(std::move(name), std::move(comparator), std::move(value),
                                 TupleDescriptionSingle::createInstance(unit, dataType))
{}

bool ValueComparisonDescription::operator==(const ValueComparisonDescription& other) const
{
    return m_name == other.m_name && m_comparator == other.m_comparator && m_value == other.m_value &&
           m_tupleTarget == other.m_tupleTarget && m_tupleInstance == other.m_tupleInstance &&
           m_dimensionIndex == other.m_dimensionIndex;
}

template <>
struct json::FieldTable<ValueComparisonDescription> {
    static constexpr std::tuple fields{Field{"Comparator", &ValueComparisonDescription::m_comparator},
                                       Field{"Name", &ValueComparisonDescription::m_name},
                                       Field{"Value", &ValueComparisonDescription::m_value},
                                       Field{"TupleTarget", &ValueComparisonDescription::m_tupleTarget},
                                       Field{"Tuple", &ValueComparisonDescription::m_tupleInstance}};
};

void ValueComparisonDescription::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ValueComparisonDescription::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
