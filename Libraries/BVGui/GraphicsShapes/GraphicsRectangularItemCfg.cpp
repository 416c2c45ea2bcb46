#include "BVGui/GraphicsShapes/GraphicsRectangularItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsRectangularItemCfg>
    rectangularRegistrar(GraphicsRectangularItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsRectangularItemCfg> {
    static constexpr std::tuple fields = std::tuple_cat(
        std::tuple{BaseFields<GraphicsItemCfg>{}, Field{"CornerRadius", &GraphicsRectangularItemCfg::m_cornerRadius},
                   Field{"Size", &GraphicsRectangularItemCfg::m_size}},
        GraphicsFilledItemCfg::lookFields("BackgroundPainter"));
};

void GraphicsRectangularItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsRectangularItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
