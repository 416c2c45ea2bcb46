/*
 * Stores named variables as a JSON list and finds them by name. Writing and reading both go
 * through a single custom field, whose two lambdas walk the list and leave each value to the
 * variable converters. Since the map is sorted, the list is written in order of name.
 */
#include "BVCore/Variable/VariableData.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

// The variables are stored as a list of names and values; a value that is missing is empty.
template <>
struct json::FieldTable<VariableData> {
    using Variables = std::map<std::string, Variable>;
    static constexpr std::tuple fields{CustomField{
        "Data", &VariableData::m_variables,
        [](Writer& writer, const char* key, const Variables& variables) {
            writer.addObjects(key, variables, [](Writer& entry, const auto& variable) {
                // The value is built with the entry's own allocator, because the document takes
                // over its memory.
                entry.add("Name", variable.first)
                    .add("Value", VariableToJSONConverter()(variable.second, entry.getAllocator()));
            });
        },
        [](const ConstJsonObject& object, const char* key, Variables& variables) {
            // Reading replaces the contents; without this, names from before would remain beside
            // the new ones.
            variables.clear();
            for (const ConstJsonObject& entry : getObjectList(object, key)) {
                const JsonValue* value = find(entry, "Value");
                // If a name occurs twice in the list, the later entry wins.
                variables[getString(entry, "Name")] = value ? JSONToVariableConverter()(*value) : Variable();
            }
        }}};
};

void VariableData::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void VariableData::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

// The reference points into the map: it stays valid while other names are added, shows a new value
// after addVariable with the same name, and dangles once the data is read from JSON again.
const Variable& VariableData::getVariable(const std::string& name) const
{
    const auto found = m_variables.find(name);
    if (found == m_variables.end())
        throw ObjectNotFoundException("Variable not found: \"" + name + '"');
    return found->second;
}

} // namespace bv
