#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsItemFileCfg> fileRegistrar(GraphicsItemFileCfg::className());

} // namespace

void GraphicsItemFileCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("File", m_file);
}

void GraphicsItemFileCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object).read("File", m_file);
}

} // namespace bv
