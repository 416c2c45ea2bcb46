/*
 * Puts the item and element names shared by clicks and double clicks into JSON and back, with one
 * field table for both directions.
 */
#include "BVGui/Events/GraphicsClickEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsItemMouseEvent> {
    // The base entry covers the editor name, as neither method below calls its base version.
    static constexpr std::tuple fields{BaseFields<GraphicsEditorEvent>{},
                                       Field{"ItemUid", &GraphicsItemMouseEvent::m_itemUid},
                                       Field{"ElementName", &GraphicsItemMouseEvent::m_elementName}};
};

void GraphicsItemMouseEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsItemMouseEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
