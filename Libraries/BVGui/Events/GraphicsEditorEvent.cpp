#include "BVGui/Events/GraphicsEditorEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GraphicsEditorEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GuiEvent::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("EditorName", m_editorName);
}

void GraphicsEditorEvent::setFromJsonObject(const ConstJsonObject& object)
{
    GuiEvent::setFromJsonObject(object);
    json::Reader(object).read("EditorName", m_editorName);
}

} // namespace bv
