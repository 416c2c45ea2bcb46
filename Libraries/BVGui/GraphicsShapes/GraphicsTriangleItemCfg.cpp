#include "BVGui/GraphicsShapes/GraphicsTriangleItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using TriangleDirection = GraphicsTriangleItemCfg::TriangleDirection;
using TriangleShape = GraphicsTriangleItemCfg::TriangleShape;

const GraphicsItemCfgFactoryRegistrar<GraphicsTriangleItemCfg> triangleRegistrar(GraphicsTriangleItemCfg::className());

constexpr auto triangleDirectionTexts = makeEnumTexts<TriangleDirection>({
    {TriangleDirection::Left, "Left"},
    {TriangleDirection::Up, "Up"},
    {TriangleDirection::Right, "Right"},
    {TriangleDirection::Down, "Down"},
});

constexpr auto triangleShapeTexts = makeEnumTexts<TriangleShape>({
    {TriangleShape::Triangle, "Triangle"},
    {TriangleShape::Kite, "Kite"},
    {TriangleShape::IceCone, "IceCone"},
});

} // namespace

std::string GraphicsTriangleItemCfg::triangleDirectionToString(TriangleDirection direction)
{
    const auto text = triangleDirectionTexts.findText(direction);
    if (!text)
        BV_LOG_WARNING("Unknown triangle direction");
    return std::string(text.value_or("Right"));
}

TriangleDirection GraphicsTriangleItemCfg::stringToTriangleDirection(std::string_view text)
{
    const auto direction = triangleDirectionTexts.findValue(text);
    if (!direction)
        BV_LOG_WARNING("Unknown triangle direction " + inQuotes(text));
    return direction.value_or(TriangleDirection::Right);
}

std::string GraphicsTriangleItemCfg::triangleShapeToString(TriangleShape shape)
{
    const auto text = triangleShapeTexts.findText(shape);
    if (!text)
        BV_LOG_WARNING("Unknown triangle shape");
    return std::string(text.value_or("Triangle"));
}

TriangleShape GraphicsTriangleItemCfg::stringToTriangleShape(std::string_view text)
{
    const auto shape = triangleShapeTexts.findValue(text);
    if (!shape)
        BV_LOG_WARNING("Unknown triangle shape");
    return shape.value_or(TriangleShape::Triangle);
}

template <>
struct json::FieldTable<GraphicsTriangleItemCfg> {
    static constexpr std::tuple fields = std::tuple_cat(
        std::tuple{BaseFields<GraphicsItemCfg>{}, Field{"Size", &GraphicsTriangleItemCfg::m_size}},
        GraphicsFilledItemCfg::lookFields("BackgroundPainter"),
        std::tuple{ConvertedField{
                       "Shape", &GraphicsTriangleItemCfg::m_shape,
                       [](TriangleShape shape) { return GraphicsTriangleItemCfg::triangleShapeToString(shape); },
                       [](const std::string& text) { return GraphicsTriangleItemCfg::stringToTriangleShape(text); }},
                   ConvertedField{"Direction", &GraphicsTriangleItemCfg::m_direction,
                                  [](TriangleDirection direction) {
                                      return GraphicsTriangleItemCfg::triangleDirectionToString(direction);
                                  },
                                  [](const std::string& text) {
                                      return GraphicsTriangleItemCfg::stringToTriangleDirection(text);
                                  }}});
    static constexpr std::array readOrder{0, 4, 5, 2, 3, 1};
};

void GraphicsTriangleItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsTriangleItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
