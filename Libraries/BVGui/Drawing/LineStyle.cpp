#include "BVGui/Drawing/LineStyle.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto lineStyleNames = makeEnumNames<LineStyle>("Unknown line style", LineStyle::Solid,
                                                         {
                                                             {LineStyle::None, "None"},
                                                             {LineStyle::Solid, "Solid"},
                                                             {LineStyle::Dashed, "Dashed"},
                                                             {LineStyle::Dotted, "Dotted"},
                                                             {LineStyle::DashDot, "Dash Dot"},
                                                             {LineStyle::DashDotDot, "Dash Dot Dot"},
                                                         });

constexpr auto lineCapStyleNames = makeEnumNames<LineCapStyle>("Unknown cap style", LineCapStyle::Square,
                                                               {
                                                                   {LineCapStyle::Flat, "Flat"},
                                                                   {LineCapStyle::Square, "Square"},
                                                                   {LineCapStyle::Round, "Round"},
                                                               });

constexpr auto lineJoinStyleNames = makeEnumNames<LineJoinStyle>("Unknown join style", LineJoinStyle::Bevel,
                                                                 {
                                                                     {LineJoinStyle::Miter, "Milter"},
                                                                     {LineJoinStyle::Bevel, "Bevel"},
                                                                     {LineJoinStyle::Round, "Round"},
                                                                     {LineJoinStyle::SvgMiter, "SvgMiter"},
                                                                 });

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
