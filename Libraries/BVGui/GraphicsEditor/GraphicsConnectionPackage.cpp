#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsConnectionPackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Connections", m_connections).add("Name", m_name).add("PickerKey", m_pickerKey);
}

void GraphicsConnectionPackage::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Name", m_name).read("PickerKey", m_pickerKey).read("Connections", m_connections);
}

} // namespace bv
