#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsRectangularItemCfg>
    rectangularRegistrar(GraphicsRectangularItemCfg::className());

} // namespace

void GraphicsRectangularItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("CornerRadius", m_cornerRadius).add("Size", m_size);
    writeLook("BackgroundPainter", object, allocator);
}

void GraphicsRectangularItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object).read("CornerRadius", m_cornerRadius).read("Size", m_size);
    readLook("BackgroundPainter", object);
}

} // namespace bv
