#include "BVCore/Variable/TupleInstance.h"

#include "BVCore/Json/Json.h"

namespace bv {
namespace {

constexpr char typeNameKey[] = "TupleTypeName";
constexpr char formatNameKey[] = "TupleFormatName";
constexpr char unitsKey[] = "TupleUnits";
constexpr char dataTypesKey[] = "TupleElementDataTypes";

} // namespace

void TupleInstance::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add(typeNameKey, m_typeName)
        .add(formatNameKey, m_formatName)
        .add(unitsKey, m_units)
        .add(dataTypesKey, m_dataTypes);
}

void TupleInstance::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read(typeNameKey, m_typeName)
        .read(formatNameKey, m_formatName)
        .readIfPresent(unitsKey, m_units)
        .readIfPresent(dataTypesKey, m_dataTypes);
}

bool TupleInstance::operator==(const TupleInstance& other) const
{
    return m_typeName == other.m_typeName && m_formatName == other.m_formatName && m_units == other.m_units &&
           m_dataTypes == other.m_dataTypes;
}

} // namespace bv
