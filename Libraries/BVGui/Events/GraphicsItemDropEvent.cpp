#include "BVGui/Events/GraphicsItemDropEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsItemDropEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsEditorEvent::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("ItemName", m_itemName).add("ScenePos", m_scenePos);
}

void GraphicsItemDropEvent::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsEditorEvent::setFromJsonObject(object);
    json::Reader(object).read("ItemName", m_itemName).read("ScenePos", m_scenePos);
}

} // namespace bv
