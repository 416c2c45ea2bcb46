#include "BVGui/GraphicsItems/GraphicsInvisibleItemCfg.h"

#include "BVCore/Json/JsonFields.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsInvisibleItemCfg>
    invisibleRegistrar(GraphicsInvisibleItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsInvisibleItemCfg> {
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{}, Field{"Size", &GraphicsInvisibleItemCfg::m_size}};
};

void GraphicsInvisibleItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsInvisibleItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
