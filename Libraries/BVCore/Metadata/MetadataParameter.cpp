#include "BVCore/Metadata/MetadataParameter.h"

#include "BVCore/Metadata/MemoryEstimate.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

using namespace bv;

bool MetadataParameter::operator==(const MetadataParameter& other) const
{
    return parameterName == other.parameterName && unit == other.unit && typeName == other.typeName;
}

void MetadataParameter::copyWithoutValues(const MetadataParameter& other)
{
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
    return perRecord + estimateHeapSize(parameterName) + estimateHeapSize(parameterLabel) + estimateHeapSize(unit) +
           estimateHeapSize(typeName) + perValue * values.size() + estimateHeapSize(metaData);
}

void MetadataParameter::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Label", parameterLabel)
        .add("Name", parameterName)
        .add("Type", typeName)
        .add("Unit", unit)
        .add("Values", VariableToJSONConverter()(values, allocator));
}

void MetadataParameter::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Label", parameterLabel)
        .read("Name", parameterName)
        .read("Unit", unit)
        .read("Type", typeName);
    values = JSONToVariableConverter()(json::getArray(object, "Values"));
}
