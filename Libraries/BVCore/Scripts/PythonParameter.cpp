/*
 * Converts a script's parameter to and from JSON by one table of fields. The calling entity and
 * the type are ordinary fields, while the payload has its own pair of functions because its shape
 * is not fixed.
 */
#include "BVCore/Scripts/PythonParameter.h"

#include "BVCore/Json/Json.h"

using namespace bv;

template <>
struct bv::json::FieldTable<PythonParameter> {
    // The payload is whatever the script was given, of any type, and is copied as it stands.
    static constexpr std::tuple fields{
        Field{"EntityName", &PythonParameter::m_callingEntity},
        CustomField{"AdditionalParam", &PythonParameter::m_payload,
                    [](Writer& writer, const char* key, const JsonDocument& payload) { writer.add(key, payload); },
                    [](const ConstJsonObject& object, const char* key, JsonDocument& payload) {
                        // Assigns a whole new document, so no member of an earlier payload
                        // remains.
                        payload = JsonDocument::of(find(object, key));
                    }},
        Field{"Type", &PythonParameter::m_type}};
};

void PythonParameter::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void PythonParameter::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}
