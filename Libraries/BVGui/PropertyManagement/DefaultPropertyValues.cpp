#include "BVGui/PropertyManagement/DefaultPropertyValues.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

template <>
struct json::FieldTable<DefaultPropertyValues> {
    using Objects = std::map<std::string, PropertyManager>;
    static constexpr auto writeObjects = [](Writer& writer, const char* key, const Objects& objects) {
        writer.addObjects(key, objects, [](Writer& entry, const auto& object) {
            entry.add("K", object.first).add("V", object.second);
        });
    };
    static constexpr auto readObjects = [](const ConstJsonObject& object, const char* key, Objects& objects) {
        objects.clear();
        // The name and the properties are read as the arguments of one call, in the order of the reports of a bad
        // entry.
        const auto put = [&objects](const std::string& name, PropertyManager&& properties) {
            objects[name] = std::move(properties);
        };
        for (const ConstJsonObject& entry : getObjectVector(object, key))
            put(getString(entry, "K"), PropertyManager(getObject(entry, "V")));
    };
    static constexpr std::tuple fields{
        Field{"Def", &DefaultPropertyValues::m_general},
        CustomField{"Map", &DefaultPropertyValues::m_objects, writeObjects, readObjects}};
};

void DefaultPropertyValues::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DefaultPropertyValues::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

const PropertyManager& DefaultPropertyValues::getObjectProperties(const std::string& objectName) const
{
    const auto entry = m_objects.find(objectName);
    return entry == m_objects.end() ? m_general : entry->second;
}

PropertyManager& DefaultPropertyValues::getObjectProperties(const std::string& objectName)
{
    const auto entry = m_objects.find(objectName);
    return entry == m_objects.end() ? m_general : entry->second;
}

} // namespace bv
