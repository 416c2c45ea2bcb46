/*
 * Stores a change event in JSON: the fields of the base event, the changed items and connections,
 * and the snap infos. Items are created by a factory from their JSON, since their concrete kind is
 * known only there. The snap infos have a field table of their own, which the event's table relies
 * on.
 */
#include "BVGui/Events/GraphicsChangeEvent.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsChangeEvent::SnapInfo> {
    using Info = GraphicsChangeEvent::SnapInfo;
    static constexpr std::tuple fields{Field{"IsOrigin", &Info::isOrigin},
                                       Field{"ConnectionCfg", &Info::connectionCfg}};
};

template <>
struct json::FieldTable<GraphicsChangeEvent> {
    // An item of no known kind is left out, and reported as the event's own reading.
    static constexpr std::tuple fields{
        BaseFields<GraphicsEditorEvent>{},
        CustomField{"ChangedItems", &GraphicsChangeEvent::m_items,
                    [](Writer& writer, const char* key, const auto& items) { writer.add(key, items); },
                    [](const ConstJsonObject& object, const char* key, auto& items) {
                        // Each item stands alone: one that the factory cannot create is logged and
                        // the loop goes on with the next.
                        for (const ConstJsonObject& source : getObjectList(object, key)) {
                            if (auto item = GraphicsItemCfgFactory::create(source))
                                items.emplace_back(std::move(item));
                            else
                                BV_LOG_AS("bv::GraphicsChangeEvent::setFromJsonObject", ERROR_LOG,
                                          "Failed to deserialize GraphicsItem");
                        }
                    }},
        Field{"ChangedConnections", &GraphicsChangeEvent::m_connections},
        Field{"SnapInfos", &GraphicsChangeEvent::m_snapInfos}};
};

void GraphicsChangeEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

// The event is reset first because the item reader only appends. Without that, reading into a used
// event would keep its old items in front of the new ones.
void GraphicsChangeEvent::setFromJsonObject(const ConstJsonObject& object)
{
    *this = {};
    json::readFields(object, *this);
}

} // namespace bv
