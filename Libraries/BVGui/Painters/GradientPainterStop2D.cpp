/*
 * Maps a gradient stop to and from a JSON object with two members. Writing and reading share one
 * table, so renaming a member there changes both directions at once.
 */
#include "BVGui/Painters/GradientPainterStop2D.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GradientPainterStop2D> {
    static constexpr std::tuple fields{Field{"Pos", &GradientPainterStop2D::m_pos},
                                       Field{"Color", &GradientPainterStop2D::m_color}};
};

void GradientPainterStop2D::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GradientPainterStop2D::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
