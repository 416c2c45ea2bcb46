/*
 * Holds what the gradient kinds have in common and supplies the pieces from which they build their
 * text. A derived generator writes its own opening and coordinates, calls the matching helper to
 * append the stops, and closes the text itself. The helpers append to the string they are given,
 * so the order of the calls is the order of the output. The class is abstract and has no factory
 * registrar; derived kinds include its fields through their own tables.
 */
#include "BVGui/Painters/GradientPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"
#include "BVSystem/Text/NumberText.h"

namespace bv {

namespace {

/// Qt style sheets and SVG use the same words.
constexpr auto spreadWords = makeEnumTexts<GradientSpread>(
    {{GradientSpread::Pad, "pad"}, {GradientSpread::Repeat, "repeat"}, {GradientSpread::Reflect, "reflect"}});

// The alpha arrives as text because CSS takes a fraction of 1 and Qt style sheets take 0 to 255.
std::string toRgba(const Color& color, const std::string& alpha)
{
    return "rgba(" + std::to_string(color.r()) + ", " + std::to_string(color.g()) + ", " + std::to_string(color.b()) +
           ", " + alpha + ")";
}

} // namespace

template <>
struct json::FieldTable<GradientPainter2D> {
    // The spread is stored as text, so stored gradients do not depend on the numeric values of the
    // enumerators.
    static constexpr std::tuple fields{
        BaseFields<Painter2D>{}, Field{"Stops", &GradientPainter2D::m_stops},
        ConvertedField{"Spread", &GradientPainter2D::m_spread, [](GradientSpread spread) { return toString(spread); },
                       [](const std::string& text) { return stringToGradientSpread(text); }}};
};

void GradientPainter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GradientPainter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool GradientPainter2D::isEqualTo(const Painter2D* other) const
{
    const auto* gradient = dynamic_cast<const GradientPainter2D*>(other);
    return gradient && gradient->m_stops == m_stops && gradient->m_spread == m_spread;
}

// Each part begins with a comma, so the caller must already have written a coordinate. An unknown
// spread is logged and left out, and the stops still follow.
void GradientPainter2D::addStopsAndSpreadToQss(std::string& qss) const
{
    if (const auto word = spreadWords.findText(m_spread))
        qss += ", spread: " + std::string(*word);
    else
        BV_LOG_ERROR("Unknown spread");

    for (const GradientPainterStop2D& stop : m_stops) {
        const Color& color = stop.getColor();
        qss += ", stop: " + NumberText::toFixed(stop.getPos()) + " " + toRgba(color, std::to_string(color.a()));
    }
}

void GradientPainter2D::addStopsToCss(std::string& css) const
{
    for (const GradientPainterStop2D& stop : m_stops) {
        const Color& color = stop.getColor();
        // CSS puts the position after the colour and as a percentage, so 0.25 becomes 25 percent.
        css += ", " + toRgba(color, toCssOpacity(color)) + " " + NumberText::toFixed(stop.getPos() * 100.0) + "%";
    }
}

std::string GradientPainter2D::getCssGradientType(const std::string& plain, const std::string& repeating) const
{
    // Only repeating has a CSS function of its own. Reflect and unknown values end up with the
    // plain one after a log entry.
    if (m_spread == GradientSpread::Repeat)
        return repeating;
    if (m_spread == GradientSpread::Reflect)
        BV_LOG_WARNING("CSS does not directly support reflect gradient spread. Falling back to pad.");
    else if (m_spread != GradientSpread::Pad)
        BV_LOG_ERROR("Unknown spread");
    return plain;
}

// The opening tag must still be open here, because the spread is an attribute of it. The default
// argument is evaluated at the call, so a report of an unknown spread points to the derived
// generator.
void GradientPainter2D::addStopsAndSpreadToSvg(std::string& svg, std::source_location caller) const
{
    if (const auto word = spreadWords.findText(m_spread))
        svg += " spreadMethod=" + inQuotes(*word);
    else
        logUnknownValue("Unknown gradient spread method", m_spread, caller);

    svg += ">";
    for (const GradientPainterStop2D& stop : m_stops)
        svg += toSvgStop(stop.getPos(), stop.getColor());
}

std::string GradientPainter2D::toSvgAttribute(const std::string& name, double value)
{
    return " " + name + "=" + inQuotes(NumberText::toGeneral(value));
}

} // namespace bv
