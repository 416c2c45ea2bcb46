#include "BVGui/GraphicsShapes/GraphicsEllipseItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsEllipseItemCfg> ellipseRegistrar(GraphicsEllipseItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsEllipseItemCfg> {
    static constexpr std::tuple fields =
        std::tuple_cat(std::tuple{BaseFields<GraphicsItemCfg>{}, Field{"RadiusX", &GraphicsEllipseItemCfg::m_radiusX},
                                  Field{"RadiusY", &GraphicsEllipseItemCfg::m_radiusY}},
                       GraphicsFilledItemCfg::lookFields("BackgroundPainter"));
};

void GraphicsEllipseItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsEllipseItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
