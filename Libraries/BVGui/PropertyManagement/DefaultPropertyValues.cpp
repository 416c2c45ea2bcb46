#include "BVGui/PropertyManagement/DefaultPropertyValues.h"

#include "BVCore/Json/Json.h"

namespace bv {

void DefaultPropertyValues::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    const auto writeObject = [](json::Writer& writer, const auto& entry) {
        writer.add("K", entry.first).add("V", entry.second);
    };
    json::Writer(object, allocator).add("Def", m_general).addObjects("Map", m_objects, writeObject);
}

void DefaultPropertyValues::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Def", m_general);
    m_objects.clear();
    for (const ConstJsonObject& entry : json::getObjectVector(object, "Map"))
        setObjectProperties(json::getString(entry, "K"), PropertyManager(json::getObject(entry, "V")));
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
