/*
 * Maps the three enums that describe a pen's line to their stored texts and back. Each enum has a
 * table of texts and a names object that adds the message and the fallback for unknown input. The
 * free functions only forward to these objects.
 */
#include "BVGui/Drawing/LineStyle.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

// The mixed patterns are stored with spaces, so a text is not always the enumerator's own name.
constexpr auto lineStyleTexts = makeEnumTexts<LineStyle>({
    {LineStyle::None, "None"},
    {LineStyle::Solid, "Solid"},
    {LineStyle::Dashed, "Dashed"},
    {LineStyle::Dotted, "Dotted"},
    {LineStyle::DashDot, "Dash Dot"},
    {LineStyle::DashDotDot, "Dash Dot Dot"},
});
// The fallbacks of the three names objects equal the initial values of the members in BasicPenCfg.
// Change them together.
constexpr EnumNames lineStyleNames{lineStyleTexts, "Unknown line style", LineStyle::Solid};

constexpr auto lineCapStyleTexts = makeEnumTexts<LineCapStyle>({
    {LineCapStyle::Flat, "Flat"},
    {LineCapStyle::Square, "Square"},
    {LineCapStyle::Round, "Round"},
});
constexpr EnumNames lineCapStyleNames{lineCapStyleTexts, "Unknown cap style", LineCapStyle::Square};

constexpr auto lineJoinStyleTexts = makeEnumTexts<LineJoinStyle>({
    {LineJoinStyle::Miter, "Milter"},
    {LineJoinStyle::Bevel, "Bevel"},
    {LineJoinStyle::Round, "Round"},
    {LineJoinStyle::SvgMiter, "SvgMiter"},
});
constexpr EnumNames lineJoinStyleNames{lineJoinStyleTexts, "Unknown join style", LineJoinStyle::Bevel};

} // namespace

std::string toString(LineStyle style)
{
    return lineStyleNames.toText(style);
}

LineStyle stringToLineStyle(std::string_view text)
{
    return lineStyleNames.toValue(text);
}

std::string toString(LineCapStyle style)
{
    return lineCapStyleNames.toText(style);
}

LineCapStyle stringToCapStyle(std::string_view text)
{
    return lineCapStyleNames.toValue(text);
}

std::string toString(LineJoinStyle style)
{
    return lineJoinStyleNames.toText(style);
}

LineJoinStyle stringToJoinStyle(std::string_view text)
{
    return lineJoinStyleNames.toValue(text);
}

} // namespace bv
