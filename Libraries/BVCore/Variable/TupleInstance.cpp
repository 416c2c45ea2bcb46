/*
 * Maps a tuple instance to and from JSON and compares two instances. Writing and reading share one
 * field table, so their keys cannot drift apart, but operator== names the members itself: a new
 * member has to be added in both places.
 */
#include "BVCore/Variable/TupleInstance.h"

#include "BVCore/Json/Json.h"

namespace bv {
namespace {

constexpr char typeNameKey[] = "TupleTypeName";
constexpr char formatNameKey[] = "TupleFormatName";
constexpr char unitsKey[] = "TupleUnits";
constexpr char dataTypesKey[] = "TupleElementDataTypes";

} // namespace

template <>
struct json::FieldTable<TupleInstance> {
    // The lists may be missing from the object, so an instance that is read into again can keep
    // its earlier units.
    static constexpr std::tuple fields{
        Field{typeNameKey, &TupleInstance::m_typeName}, Field{formatNameKey, &TupleInstance::m_formatName},
        FieldIfPresent{unitsKey, &TupleInstance::m_units}, FieldIfPresent{dataTypesKey, &TupleInstance::m_dataTypes}};
};

void TupleInstance::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void TupleInstance::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool TupleInstance::operator==(const TupleInstance& other) const
{
    return m_typeName == other.m_typeName && m_formatName == other.m_formatName && m_units == other.m_units &&
           m_dataTypes == other.m_dataTypes;
}

} // namespace bv
