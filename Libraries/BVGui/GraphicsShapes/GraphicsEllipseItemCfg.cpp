#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsEllipseItemCfg> ellipseRegistrar(GraphicsEllipseItemCfg::className());

} // namespace

void GraphicsEllipseItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("RadiusX", m_radiusX).add("RadiusY", m_radiusY);
    writeLook("BackgroundPainter", object, allocator);
}

void GraphicsEllipseItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object).read("RadiusX", m_radiusX).read("RadiusY", m_radiusY);
    readLook("BackgroundPainter", object);
}

} // namespace bv
