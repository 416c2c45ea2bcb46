#include "BVGui/Events/GraphicsChangeEvent.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

void GraphicsChangeEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsEditorEvent::addToJsonObject(object, allocator);
    const auto writeSnapInfo = [](json::Writer& writer, const SnapInfo& info) {
        writer.add("IsOrigin", info.isOrigin).add("ConnectionCfg", info.connectionCfg);
    };
    json::Writer(object, allocator)
        .add("ChangedItems", m_items)
        .add("ChangedConnections", m_connections)
        .addObjects("SnapInfos", m_snapInfos, writeSnapInfo);
}

void GraphicsChangeEvent::setFromJsonObject(const ConstJsonObject& object)
{
    *this = {};
    GraphicsEditorEvent::setFromJsonObject(object);
    for (const ConstJsonObject& source : json::getObjectList(object, "ChangedItems")) {
        if (auto item = GraphicsItemCfgFactory::create(source))
            addChangedItem(std::move(item));
        else
            BV_LOG_ERROR("Failed to deserialize GraphicsItem");
    }
    json::Reader(object).read("ChangedConnections", m_connections);
    for (const ConstJsonObject& source : json::getObjectList(object, "SnapInfos")) {
        SnapInfo& info = m_snapInfos.emplace_back();
        json::Reader(source).read("IsOrigin", info.isOrigin).read("ConnectionCfg", info.connectionCfg);
    }
}

} // namespace bv
