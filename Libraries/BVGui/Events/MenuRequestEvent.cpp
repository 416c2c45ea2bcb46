#include "BVGui/Events/MenuRequestEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void MenuRequestEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GuiEvent::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Data", m_data);
}

void MenuRequestEvent::setFromJsonObject(const ConstJsonObject& object)
{
    GuiEvent::setFromJsonObject(object);
    m_data = json::isObject(object, "Data") ? MenuRequestData::fromJson(json::getObject(object, "Data")) : nullptr;
}

} // namespace bv
