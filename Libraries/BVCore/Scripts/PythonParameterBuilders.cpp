/*
 * Packs typed data into the payload of a PythonParameter and unpacks it again. Each create stamps
 * the parameter with its builder's type name. The extract functions do not look at that name, so
 * the caller picks the matching builder by it.
 */
#include "BVCore/Scripts/PythonParameterBuilders.h"

#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

using namespace bv;

namespace {

constexpr char comparisonsKey[] = "ValueComparisons";

PythonParameter makeParameter(const std::string& callingEntity, const std::string& type, JsonDocument payload)
{
    PythonParameter parameter;
    parameter.setCallingEntity(callingEntity);
    parameter.setPythonParameterType(type);
    parameter.setAdditionalParameter(std::move(payload));
    return parameter;
}

} // namespace

PythonParameter PyhonParameterBuilderGeneric::create(const std::string& callingEntity, const ValuesByName& values)
{
    const VariableToJSONConverter toJson;
    JsonDocument payload;
    // RapidJSON values keep their memory in an allocator, so the converted values must use the one
    // of the document that will hold them.
    JsonAllocator& allocator = payload.GetAllocator();
    // A list holding just 5 is written as 5, one holding 5 and 6 as [5, 6], and an empty list as
    // an empty array.
    for (const auto& [name, list] : values)
        payload.add(name, list.size() == 1 ? toJson(list.front(), allocator) : toJson(list, allocator));
    return makeParameter(callingEntity, getTypeName(), std::move(payload));
}

PyhonParameterBuilderGeneric::ValuesByName PyhonParameterBuilderGeneric::extract(const PythonParameter& parameter)
{
    const JSONToVariableConverter toVariable;
    ValuesByName values;
    // Reverses the shortening: 5 becomes a list of one, [5, 6] a list of two.
    for (const auto& [name, value] : parameter.getAdditionalParameter().getConstObject())
        values.emplace(name.GetString(), value.IsArray() ? toVariable(value.GetArray()) : std::list{toVariable(value)});
    return values;
}

PythonParameter PyhonParameterBuilderValueComparisons::create(const std::string& callingEntity,
                                                              const Comparisons& comparisons)
{
    return makeParameter(callingEntity, getTypeName(), JsonDocument().add(comparisonsKey, comparisons));
}

PyhonParameterBuilderValueComparisons::Comparisons
PyhonParameterBuilderValueComparisons::extract(const PythonParameter& parameter)
{
    Comparisons comparisons;
    // A missing key leaves the list empty.
    json::Reader(parameter.getAdditionalParameter()).readIfPresent(comparisonsKey, comparisons);
    return comparisons;
}
