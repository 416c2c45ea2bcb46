#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

#include <array>

namespace bv {

namespace {

using ConnectionShape = GraphicsConnectionCfg::ConnectionShape;

constexpr const char* unknownConnectionShape = "Unknown connection style";

constexpr auto connectionShapeTexts = makeEnumTexts<ConnectionShape>({
    {ConnectionShape::DirectLine, "DirectLine"},
    {ConnectionShape::SmoothLine, "SmoothLine"},
    {ConnectionShape::XYLine, "XYLine"},
    {ConnectionShape::YXLine, "YXLine"},
    {ConnectionShape::AutoXYLine, "AutoXYLine"},
});

} // namespace

std::string GraphicsConnectionCfg::shapeToString(ConnectionShape shape)
{
    const auto text = connectionShapeTexts.findText(shape);
    if (!text)
        BV_LOG_ERROR(unknownConnectionShape);
    return std::string(text.value_or("DirectLine"));
}

ConnectionShape GraphicsConnectionCfg::stringToShape(std::string_view text)
{
    const auto shape = connectionShapeTexts.findValue(text);
    if (!shape)
        logUnknownText(unknownConnectionShape, text);
    return shape.value_or(ConnectionShape::DirectLine);
}

// The shape is read first, which the reports of missing members follow.
template <>
struct json::FieldTable<GraphicsConnectionCfg> {
    static constexpr std::tuple fields{
        BaseFields<GraphicsConnectionInfo>{},
        Field{"HandleState", &GraphicsConnectionCfg::m_handlesState},
        Field{"OriginPos", &GraphicsConnectionCfg::m_originPos},
        Field{"OriginLineTip", &GraphicsConnectionCfg::m_originTip},
        Field{"DestinationPos", &GraphicsConnectionCfg::m_destinationPos},
        Field{"DestinationLineTip", &GraphicsConnectionCfg::m_destinationTip},
        ConvertedField{"Shape", &GraphicsConnectionCfg::m_shape, GraphicsConnectionCfg::shapeToString,
                       [](const std::string& text) { return GraphicsConnectionCfg::stringToShape(text); }},
        Field{"Style", &GraphicsConnectionCfg::m_pen}};
    static constexpr std::array readOrder{0, 6, 1, 2, 3, 4, 5, 7};
};

void GraphicsConnectionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsConnectionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

GraphicsConnectionCfg GraphicsConnectionCfg::getReversedConnectionCfg() const
{
    GraphicsConnectionCfg reversed(*this);
    reversed.GraphicsConnectionInfo::operator=(getReversedConnectionInfo());
    std::swap(reversed.m_originPos, reversed.m_destinationPos);
    std::swap(reversed.m_originTip, reversed.m_destinationTip);
    return reversed;
}

} // namespace bv
