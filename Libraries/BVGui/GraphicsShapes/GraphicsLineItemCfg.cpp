#include "BVGui/GraphicsShapes/GraphicsLineItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsLineItemCfg> lineRegistrar(GraphicsLineItemCfg::className());

} // namespace

void GraphicsLineItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("From", m_from).add("To", m_to).add("LineStyle", m_pen);
}

void GraphicsLineItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object).read("From", m_from).read("To", m_to).read("LineStyle", m_pen);
}

} // namespace bv
