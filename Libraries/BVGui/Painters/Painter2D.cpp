/*
 * Supplies what painters share: the JSON member that names their kind, and helpers for opacity and
 * SVG stops. The name comes from the virtual getFactoryKey, so the base class writes the key of
 * the derived kind.
 */
#include "BVGui/Painters/Painter2D.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVSystem/Text/NumberText.h"

#include <cstdio>

namespace bv {

// Each kind writes the key of its factory, by which it is rebuilt, and reads nothing of it.
template <>
struct json::FieldTable<Painter2D> {
    static constexpr std::tuple fields{WrittenValue{Painter2DFactory::typeKeyMember, &Painter2D::getFactoryKey}};
};

void Painter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Painter2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

std::string Painter2D::toCssOpacity(const Color& color)
{
    return NumberText::toFixed(color.a() / 255.0);
}

std::string Painter2D::toSvgStop(double position, const Color& color)
{
    // Two hex digits per channel, so 255, 128, 0 becomes #ff8000. The alpha has no place in this
    // form and goes into stop-opacity.
    char hex[32];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.r(), color.g(), color.b());
    return "<stop offset=\"" + NumberText::toGeneral(position * 100.0) + "%\" stop-color=\"" + hex +
           "\" stop-opacity=\"" + NumberText::toGeneral(ColorF::channelValueFromInt(color.a())) + "\"/>";
}

} // namespace bv
