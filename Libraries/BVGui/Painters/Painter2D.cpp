#include "BVGui/Painters/Painter2D.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Painters/Painter2DFactory.h"
#include "BVSystem/Text/NumberText.h"

#include <cstdio>

namespace bv {

void Painter2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(Painter2DFactory::typeKeyMember, getFactoryKey());
}

void Painter2D::setFromJsonObject(const ConstJsonObject&)
{}

std::string Painter2D::toCssOpacity(const Color& color)
{
    return NumberText::toFixed(color.a() / 255.0);
}

std::string Painter2D::toSvgStop(double position, const Color& color)
{
    char hex[32];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", color.r(), color.g(), color.b());
    return "<stop offset=\"" + NumberText::toGeneral(position * 100.0) + "%\" stop-color=\"" + hex +
           "\" stop-opacity=\"" + NumberText::toGeneral(ColorF::channelValueFromInt(color.a())) + "\"/>";
}

} // namespace bv
