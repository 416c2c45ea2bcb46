#include "BVGui/GraphicsShapes/GraphicsShapeItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsShapeItemCfg> shapeRegistrar(GraphicsShapeItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsShapeItemCfg> {
    static constexpr std::tuple fields = std::tuple_cat(
        std::tuple{BaseFields<GraphicsItemCfg>{}, Field{"Path", &GraphicsShapeItemCfg::m_path}},
        GraphicsFilledItemCfg::lookFields("Background"), std::tuple{Field{"Fill", &GraphicsShapeItemCfg::m_fill}});
    static constexpr std::array readOrder{0, 1, 4, 2, 3};
};

void GraphicsShapeItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsShapeItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
