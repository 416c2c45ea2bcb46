/*
 * Adds a centre with a radius and an optional focal point to the common gradient and writes it as
 * CSS, Qt style sheet or SVG text. A flag tells whether the focal point counts: the Qt and SVG
 * texts mention it only while the flag is set, and the CSS text leaves it out with a warning. As
 * in the linear kind, the geometry comes first and the base class then appends the stops.
 */
#include "BVGui/Painters/RadialGradientPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVSystem/Text/NumberText.h"

#include <array>

namespace bv {

namespace {

using NumberText::toFixed;

const Painter2DFactoryRegistrar<RadialGradientPainter2D>
    radialGradientPainter2DRegistrar(RadialGradientPainter2D::factoryKey);

// A fraction of 0.5 gives 50 percent.
std::string toPercent(double fraction)
{
    return toFixed(fraction * 100.0) + "%";
}

} // namespace

// The members are read in another order than they are written, which the reports of missing ones follow.
template <>
struct json::FieldTable<RadialGradientPainter2D> {
    static constexpr std::tuple fields{BaseFields<GradientPainter2D>{},
                                       Field{"Focal.Point", &RadialGradientPainter2D::m_focalPoint},
                                       Field{"Focal.IsSet", &RadialGradientPainter2D::m_isFocalPointSet},
                                       Field{"Center.Point", &RadialGradientPainter2D::m_centerPoint},
                                       Field{"Focal.Radius", &RadialGradientPainter2D::m_focalRadius},
                                       Field{"Center.Radius", &RadialGradientPainter2D::m_centerRadius}};
    // Positions in the tuple above, here the base fields, Center.Point, Focal.Point,
    // Center.Radius, Focal.IsSet and Focal.Radius. Each field appears once. Inserting or moving a
    // field in the tuple shifts these numbers, so both have to change together.
    static constexpr std::array readOrder{0, 3, 1, 5, 2, 4};
};

void RadialGradientPainter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void RadialGradientPainter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string RadialGradientPainter2D::generateCss() const
{
    std::string css = getCssGradientType("radial-gradient(", "repeating-radial-gradient(");
    if (m_isFocalPointSet)
        BV_LOG_WARNING("CSS radial gradients do not support a separate focal point. The focal point will be ignored.");

    css += "circle " + toPercent(m_centerRadius);
    css += " at " + toPercent(m_centerPoint.getX()) + " " + toPercent(m_centerPoint.getY());
    addStopsToCss(css);
    return css + ")";
}

std::string RadialGradientPainter2D::generateQss() const
{
    std::string qss = "qradialgradient(cx: " + toFixed(m_centerPoint.getX()) + ", cy: " + toFixed(m_centerPoint.getY());
    qss += ", radius: " + toFixed(m_centerRadius);
    if (m_isFocalPointSet) {
        qss += ", fx: " + toFixed(m_focalPoint.getX()) + ", fy: " + toFixed(m_focalPoint.getY());
        qss += ", fradius: " + toFixed(m_focalRadius);
    }
    addStopsAndSpreadToQss(qss);
    return qss + ")";
}

std::string RadialGradientPainter2D::generateSvgColorString(const std::string& id) const
{
    std::string svg = "<radialGradient id=\"" + id + "\"";
    svg += toSvgAttribute("cx", m_centerPoint.getX()) + toSvgAttribute("cy", m_centerPoint.getY());
    svg += toSvgAttribute("r", m_centerRadius) + " gradientUnits=\"objectBoundingBox\"";
    // Without fx and fy, SVG takes the centre as the focal point, so an unset one needs no
    // attributes. The focal radius is not part of the SVG text.
    if (m_isFocalPointSet)
        svg += toSvgAttribute("fx", m_focalPoint.getX()) + toSvgAttribute("fy", m_focalPoint.getY());
    // Closes the opening tag, so attributes have to be added before it.
    addStopsAndSpreadToSvg(svg);
    return svg + "</radialGradient>";
}

bool RadialGradientPainter2D::isEqualTo(const Painter2D* other) const
{
    const auto* radial = dynamic_cast<const RadialGradientPainter2D*>(other);
    // The focal values count even while the flag is off, so two painters that generate the same
    // text can still be unequal.
    return radial && GradientPainter2D::isEqualTo(other) && radial->m_centerPoint == m_centerPoint &&
           radial->m_centerRadius == m_centerRadius && radial->m_focalPoint == m_focalPoint &&
           radial->m_focalRadius == m_focalRadius && radial->m_isFocalPointSet == m_isFocalPointSet;
}

void RadialGradientPainter2D::setFocalPoint(const Point2DD& point)
{
    // Giving a point also turns the flag on, even when the point equals the centre. Without the
    // flag the generators would pass over the new point.
    m_focalPoint = point;
    m_isFocalPointSet = true;
}

} // namespace bv
