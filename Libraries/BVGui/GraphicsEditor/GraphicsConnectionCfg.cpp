#include "BVGui/GraphicsEditor/GraphicsConnectionCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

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

void GraphicsConnectionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsConnectionInfo::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("HandleState", m_handlesState)
        .add("OriginPos", m_originPos)
        .add("OriginLineTip", m_originTip)
        .add("DestinationPos", m_destinationPos)
        .add("DestinationLineTip", m_destinationTip)
        .add("Shape", shapeToString(m_shape))
        .add("Style", m_pen);
}

void GraphicsConnectionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    GraphicsConnectionInfo::setFromJsonObject(object);
    m_shape = stringToShape(json::getString(object, "Shape"));
    json::Reader(object)
        .read("HandleState", m_handlesState)
        .read("OriginPos", m_originPos)
        .read("OriginLineTip", m_originTip)
        .read("DestinationPos", m_destinationPos)
        .read("DestinationLineTip", m_destinationTip)
        .read("Style", m_pen);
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
