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

void GraphicsTriangleItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    json::Writer writer(object, allocator);
    writer.add("Size", m_size);
    writeLook("BackgroundPainter", object, allocator);
    writer.add("Shape", triangleShapeToString(m_shape)).add("Direction", triangleDirectionToString(m_direction));
}

void GraphicsTriangleItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsItemCfg::setFromJsonObject(object);
    m_shape = stringToTriangleShape(json::getString(object, "Shape"));
    m_direction = stringToTriangleDirection(json::getString(object, "Direction"));
    readLook("BackgroundPainter", object);
    json::Reader(object).read("Size", m_size);
}

} // namespace bv
