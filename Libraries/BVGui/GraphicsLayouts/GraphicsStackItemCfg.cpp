#include "BVGui/GraphicsLayouts/GraphicsStackItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsStackItemCfg> stackRegistrar(GraphicsStackItemCfg::className());

} // namespace

void GraphicsStackItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).addObjects("Items", m_items, [](json::Writer& writer, const auto& entry) {
        writer.add("Item", entry.item).add("IsMaster", entry.isMaster).add("IsSlave", entry.isSlave);
    });
}

void GraphicsStackItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    m_items.clear();
    for (const ConstJsonObject& entry : json::getObjectList(object, "Items")) {
        try {
            if (auto item = GraphicsItemCfgFactory::create(json::getObject(entry, "Item")))
                m_items.push_back({std::move(item), json::getBool(entry, "IsMaster"), json::getBool(entry, "IsSlave")});
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Failed to create child item from factory: " << error.what());
        }
    }
}

void GraphicsStackItemCfg::addItemTop(std::unique_ptr<GraphicsItemCfg> item, bool isMaster, bool isSlave)
{
    if (item)
        m_items.push_back({std::move(item), isMaster, isSlave});
}

void GraphicsStackItemCfg::addItemBottom(std::unique_ptr<GraphicsItemCfg> item, bool isMaster, bool isSlave)
{
    if (item)
        m_items.push_front({std::move(item), isMaster, isSlave});
}

} // namespace bv
