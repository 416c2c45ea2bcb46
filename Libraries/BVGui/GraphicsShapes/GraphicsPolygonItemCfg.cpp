#include "BVGui/GraphicsShapes/GraphicsPolygonItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsPolygonItemCfg> polygonRegistrar(GraphicsPolygonItemCfg::className());

} // namespace

void GraphicsPolygonItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer writer(object, allocator);
    writer.add("Points", m_points);
    writeLook("Background", object, allocator);
    writer.add("Fill", m_fill);
}

void GraphicsPolygonItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    m_points.clear();
    const ConstJsonArray points = json::getArray(object, "Points");
    for (size_t index = 0; index < points.Size(); ++index)
        addPoint(json::get<Point2DD>(points, index));
    readLook("Background", object);
    json::Reader(object).read("Fill", m_fill);
}

} // namespace bv
