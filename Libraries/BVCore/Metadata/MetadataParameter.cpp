/*
 * Compares, copies and stores one parameter with its list of values. Equality leaves out label,
 * UID and values, so that series which sweep the same parameter over different points still agree
 * on it, which the campaign's check by label relies on. The values pass through the Variable
 * converters on their way to and from JSON.
 */
#include "BVCore/Metadata/MetadataParameter.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Metadata/MemoryEstimate.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

#include <array>

using namespace bv;

bool MetadataParameter::operator==(const MetadataParameter& other) const
{
    return parameterName == other.parameterName && unit == other.unit && typeName == other.typeName;
}

void MetadataParameter::copyWithoutValues(const MetadataParameter& other)
{
    // The values already held here stay untouched; a new member of the class has to be added to
    // this list as well.
    parameterName = other.parameterName;
    parameterLabel = other.parameterLabel;
    parameterUID = other.parameterUID;
    unit = other.unit;
    typeName = other.typeName;
    metaData = other.metaData;
}

uint64_t MetadataParameter::getMemSize() const
{
    constexpr uint64_t perRecord = 256;
    constexpr uint64_t perValue = 56;
    // Each value counts a flat 56 bytes, whatever it holds, so 1000 of them add 56000.
    return perRecord + estimateHeapSize(parameterName) + estimateHeapSize(parameterLabel) + estimateHeapSize(unit) +
           estimateHeapSize(typeName) + perValue * values.size() + estimateHeapSize(metaData);
}

// The unit is read before the type, which the reports of missing members follow.
template <>
struct bv::json::FieldTable<MetadataParameter> {
    static constexpr std::tuple fields{
        json::Field{"Label", &MetadataParameter::parameterLabel},
        json::Field{"Name", &MetadataParameter::parameterName}, json::Field{"Type", &MetadataParameter::typeName},
        json::Field{"Unit", &MetadataParameter::unit},
        json::CustomField{"Values", &MetadataParameter::values,
                          [](json::Writer& writer, const char* key, const std::list<Variable>& values) {
                              writer.add(key, VariableToJSONConverter()(values, writer.getAllocator()));
                          },
                          [](const ConstJsonObject& object, const char* key, std::list<Variable>& values) {
                              values = JSONToVariableConverter()(json::getArray(object, key));
                          }}};
    // Positions in the tuple above: 3 is the unit and 2 the type, so inserting or moving a field
    // means renumbering these.
    static constexpr std::array readOrder{0, 1, 3, 2, 4};
};

void MetadataParameter::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MetadataParameter::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}
