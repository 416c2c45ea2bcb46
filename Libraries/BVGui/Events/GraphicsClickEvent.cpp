#include "BVGui/Events/GraphicsClickEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsItemMouseEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsEditorEvent::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("ItemUid", m_itemUid).add("ElementName", m_elementName);
}

void GraphicsItemMouseEvent::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsEditorEvent::setFromJsonObject(object);
    json::Reader(object).read("ItemUid", m_itemUid).read("ElementName", m_elementName);
}

} // namespace bv
