#include "BVGui/Painters/GradientPainterStop2D.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GradientPainterStop2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Pos", m_pos).add("Color", m_color);
}

void GradientPainterStop2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Pos", m_pos).read("Color", m_color);
}

} // namespace bv
