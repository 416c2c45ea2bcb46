#include "BVCore/Variable/VariableData.h"

#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

void VariableData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).addObjects("Data", m_variables, [&](json::Writer& entry, const auto& variable) {
        entry.add("Name", variable.first).add("Value", VariableToJSONConverter()(variable.second, allocator));
    });
}

void VariableData::setFromJsonObject(const ConstJsonObject& object)
{
    m_variables.clear();
    for (const ConstJsonObject& entry : json::getObjectList(object, "Data")) {
        const JsonValue* value = json::find(entry, "Value");
        addVariable(json::getString(entry, "Name"), value ? JSONToVariableConverter()(*value) : Variable());
    }
}

const Variable& VariableData::getVariable(const std::string& name) const
{
    const auto found = m_variables.find(name);
    if (found == m_variables.end())
        throw ObjectNotFoundException("Variable not found: \"" + name + '"');
    return found->second;
}

} // namespace bv
