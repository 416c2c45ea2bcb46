/*
 * Maps an item drop to JSON and back through one field table that both methods share.
 */
#include "BVGui/Events/GraphicsItemDropEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsItemDropEvent> {
    // The keys are the transfer format: renaming one here breaks the exchange with a peer that
    // still uses the old name.
    static constexpr std::tuple fields{BaseFields<GraphicsEditorEvent>{},
                                       Field{"ItemName", &GraphicsItemDropEvent::m_itemName},
                                       Field{"ScenePos", &GraphicsItemDropEvent::m_scenePos}};
};

void GraphicsItemDropEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsItemDropEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
