#include "BVGui/GraphicsShapes/GraphicsShapeItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsShapeItemCfg> shapeRegistrar(GraphicsShapeItemCfg::className());

} // namespace

void GraphicsShapeItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer writer(object, allocator);
    writer.add("Path", m_path);
    writeLook("Background", object, allocator);
    writer.add("Fill", m_fill);
}

void GraphicsShapeItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object).read("Path", m_path).read("Fill", m_fill);
    readLook("Background", object);
}

} // namespace bv
