#include "BVGui/GraphicsItems/GraphicsInvisibleItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsInvisibleItemCfg>
    invisibleRegistrar(GraphicsInvisibleItemCfg::className());

} // namespace

void GraphicsInvisibleItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Size", m_size);
}

void GraphicsInvisibleItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object).read("Size", m_size);
}

} // namespace bv
