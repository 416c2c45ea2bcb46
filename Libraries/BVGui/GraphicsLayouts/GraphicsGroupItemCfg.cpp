#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsGroupItemCfg> groupRegistrar(GraphicsGroupItemCfg::className());

} // namespace

void GraphicsGroupItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Items", m_items);
}

void GraphicsGroupItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    m_items.clear();
    for (const ConstJsonObject& item : json::getObjectList(object, "Items"))
        addItem(GraphicsItemCfgFactory::create(item));
}

void GraphicsGroupItemCfg::addItem(std::unique_ptr<GraphicsItemCfg> item)
{
    if (item)
        m_items.emplace_back(std::move(item));
}

} // namespace bv
