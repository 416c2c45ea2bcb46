#include "BVGui/GraphicsItems/GraphicsTextItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsTextItemCfg> textRegistrar(GraphicsTextItemCfg::className());

} // namespace

void GraphicsTextItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Text", m_text)
        .add("IsReference", m_isReference)
        .add("Font", m_font)
        .add("Style", m_style);
}

void GraphicsTextItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    json::Reader(object)
        .read("Text", m_text)
        .read("IsReference", m_isReference)
        .read("Font", m_font)
        .read("Style", m_style);
}

} // namespace bv
