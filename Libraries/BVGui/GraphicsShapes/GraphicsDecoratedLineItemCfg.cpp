#include "BVGui/GraphicsShapes/GraphicsDecoratedLineItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsDecoratedLineItemCfg>
    decoratedLineRegistrar(GraphicsDecoratedLineItemCfg::className());

} // namespace

void GraphicsDecoratedLineItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsLineItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("FromDecoration", m_fromDecoration).add("ToDecoration", m_toDecoration);
}

void GraphicsDecoratedLineItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsLineItemCfg::setFromJsonObject(object);
    json::Reader(object).read("FromDecoration", m_fromDecoration).read("ToDecoration", m_toDecoration);
}

} // namespace bv
