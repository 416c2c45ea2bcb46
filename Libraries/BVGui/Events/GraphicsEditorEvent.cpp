/*
 * Extends the JSON form of the basic event by the editor name; derived events take this in through
 * their own table's base entry, not by calling these methods.
 */
#include "BVGui/Events/GraphicsEditorEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsEditorEvent> {
    static constexpr std::tuple fields{BaseFields<GuiEvent>{}, Field{"EditorName", &GraphicsEditorEvent::m_editorName}};
};

void GraphicsEditorEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsEditorEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
