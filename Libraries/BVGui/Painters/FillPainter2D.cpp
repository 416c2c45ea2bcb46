/*
 * Turns a single colour into CSS, Qt style sheet and SVG text. The CSS and Qt forms share one
 * helper and differ only in the alpha: 128 becomes 128 / 255, about 0.5, in CSS and stays 128 in
 * Qt.
 */
#include "BVGui/Painters/FillPainter2D.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/Painter2DFactory.h"

namespace bv {

namespace {

const Painter2DFactoryRegistrar<FillPainter2D> fillPainter2DRegistrar(FillPainter2D::factoryKey);

std::string toFillRgba(const Color& color, const std::string& alpha)
{
    return "rgba(" + std::to_string(color.r()) + "," + std::to_string(color.g()) + "," + std::to_string(color.b()) +
           "," + alpha + ")";
}

} // namespace

template <>
struct json::FieldTable<FillPainter2D> {
    static constexpr std::tuple fields{BaseFields<Painter2D>{}, Field{"Color", &FillPainter2D::m_color}};
};

void FillPainter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void FillPainter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string FillPainter2D::generateCss() const
{
    return toFillRgba(m_color, toCssOpacity(m_color));
}

std::string FillPainter2D::generateQss() const
{
    return toFillRgba(m_color, std::to_string(m_color.a()));
}

std::string FillPainter2D::generateSvgColorString(const std::string& id) const
{
    // A gradient with a single stop paints everything in that stop's colour, so a plain fill can
    // be referenced by id like the real gradients.
    return "<linearGradient id=\"" + id + R"(" x1="0" y1="0" x2="1" y2="1" gradientUnits="objectBoundingBox">)" +
           toSvgStop(0.0, m_color) + "</linearGradient>";
}

bool FillPainter2D::isEqualTo(const Painter2D* other) const
{
    // Null and other kinds fail the cast and compare unequal, even a gradient whose stops all have
    // this colour.
    const auto* fill = dynamic_cast<const FillPainter2D*>(other);
    return fill && fill->m_color == m_color;
}

} // namespace bv
