/*
 * Adds a line between two points to the common gradient and writes it as CSS, Qt style sheet or
 * SVG text. Each generator writes the geometry first and then has the base class append the stops.
 * Qt and SVG receive both points, while CSS receives only the direction from one to the other, so
 * the place and length of the line do not show there.
 */
#include "BVGui/Painters/LinearGradientPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <numbers>

namespace bv {

namespace {

using NumberText::toFixed;

const Painter2DFactoryRegistrar<LinearGradientPainter2D>
    linearGradientPainter2DRegistrar(LinearGradientPainter2D::factoryKey);

} // namespace

template <>
struct json::FieldTable<LinearGradientPainter2D> {
    // The base entry stands for the stops and the spread, so only the two points are listed here.
    static constexpr std::tuple fields{BaseFields<GradientPainter2D>{},
                                       Field{"Start", &LinearGradientPainter2D::m_start},
                                       Field{"FinalStop", &LinearGradientPainter2D::m_finalStop}};
};

void LinearGradientPainter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LinearGradientPainter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string LinearGradientPainter2D::generateCss() const
{
    // CSS measures clockwise from "up". Equal ends give atan2(0, -0), which is its default direction of 180 degrees.
    const Point2DD direction = m_finalStop - m_start;
    // The y axis points down, hence the minus sign. From (0, 0) to (1, 1) this is atan2(1, -1), or
    // 135 degrees, towards the bottom right. A line to the left gives -90, which CSS treats like
    // 270.
    const double degrees = std::atan2(direction.getX(), -direction.getY()) * 180.0 / std::numbers::pi;

    std::string css = getCssGradientType("linear-gradient(", "repeating-linear-gradient(") + toFixed(degrees) + "deg";
    addStopsToCss(css);
    return css + ")";
}

std::string LinearGradientPainter2D::generateQss() const
{
    std::string qss = "qlineargradient(x1: " + toFixed(m_start.getX()) + ", y1: " + toFixed(m_start.getY());
    qss += ", x2: " + toFixed(m_finalStop.getX()) + ", y2: " + toFixed(m_finalStop.getY());
    addStopsAndSpreadToQss(qss);
    return qss + ")";
}

std::string LinearGradientPainter2D::generateSvgColorString(const std::string& id) const
{
    std::string svg = "<linearGradient id=\"" + id + "\"";
    svg += toSvgAttribute("x1", m_start.getX()) + toSvgAttribute("y1", m_start.getY());
    svg += toSvgAttribute("x2", m_finalStop.getX()) + toSvgAttribute("y2", m_finalStop.getY());
    svg += " gradientUnits=\"objectBoundingBox\"";
    // Has to follow the last attribute, since it closes the opening tag.
    addStopsAndSpreadToSvg(svg);
    return svg + "</linearGradient>";
}

bool LinearGradientPainter2D::isEqualTo(const Painter2D* other) const
{
    const auto* linear = dynamic_cast<const LinearGradientPainter2D*>(other);
    // The qualified call compares the stops and the spread without dispatching back to this
    // override.
    return linear && GradientPainter2D::isEqualTo(other) && linear->m_start == m_start &&
           linear->m_finalStop == m_finalStop;
}

} // namespace bv
