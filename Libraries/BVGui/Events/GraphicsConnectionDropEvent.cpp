#include "BVGui/Events/GraphicsConnectionDropEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsConnectionDropEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsEditorEvent::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("ConnectionCfg", m_connection).add("ScenePos", m_scenePos);
}

void GraphicsConnectionDropEvent::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsEditorEvent::setFromJsonObject(object);
    json::Reader(object).read("ConnectionCfg", m_connection).read("ScenePos", m_scenePos);
}

} // namespace bv
