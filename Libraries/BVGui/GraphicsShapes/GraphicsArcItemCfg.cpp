#include "BVGui/GraphicsShapes/GraphicsArcItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsArcItemCfg> arcRegistrar(GraphicsArcItemCfg::className());

} // namespace

void GraphicsArcItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Rect", m_rect)
        .add("Start", m_startAngle)
        .add("Span", m_spanAngle)
        .add("LineStyle", m_pen);
}

void GraphicsArcItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object)
        .read("Rect", m_rect)
        .read("Start", m_startAngle)
        .read("Span", m_spanAngle)
        .read("LineStyle", m_pen);
}

} // namespace bv
