/*
 * Converts a connection drop to JSON and back; both directions walk the same field table, so
 * writer and reader cannot disagree on a key.
 */
#include "BVGui/Events/GraphicsConnectionDropEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsConnectionDropEvent> {
    // A new member has to be listed here as well, or it is lost in transfer.
    static constexpr std::tuple fields{BaseFields<GraphicsEditorEvent>{},
                                       Field{"ConnectionCfg", &GraphicsConnectionDropEvent::m_connection},
                                       Field{"ScenePos", &GraphicsConnectionDropEvent::m_scenePos}};
};

void GraphicsConnectionDropEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsConnectionDropEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
