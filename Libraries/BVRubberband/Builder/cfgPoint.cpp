/*
 * Turns points and axes into the names used in formulas, and writes a point with its three
 * coordinate formulas.
 */
#include "BVRubberband/Builder/cfgPoint.h"

#include "BVCore/Json/Json.h"
#include "BVRubberband/DescriptionKeys.h"

namespace rbeCore {

std::string toFormula(PointName point)
{
    // A number becomes its digits behind a dollar sign, so 3 gives "$3".
    if (const int* const id = std::get_if<int>(&point))
        return '$' + std::to_string(*id);
    switch (std::get<DefaultPoint>(point)) {
    case Origin: return "Origin";
    case Current: return "Current";
    }
    // No point of the engine: a name that names nothing, rather than one of the two.
    return {};
}

std::string toFormula(PointName point, eAxis axis)
{
    const std::string name = toFormula(point);
    const std::string letter(axisTexts.findText(axis).value_or(""));
    // Without a name the result is the bare letter, with no leading dot.
    return name.empty() ? letter : name + '.' + letter;
}

// Each coordinate is resolved with its own axis, so passing Current three times gives "Current.U",
// "Current.V" and "Current.W".
cfgPoint::cfgPoint(int id, const Coordinate& u, const Coordinate& v, const Coordinate& w)
    : m_id(id), m_u(toString(u, eAxis::U)), m_v(toString(v, eAxis::V)), m_w(toString(w, eAxis::W))
{}

void cfgPoint::addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const
{
    bv::json::Writer(object, allocator).add(keys::ID, m_id).add(keys::U, m_u).add(keys::V, m_v).add(keys::W, m_w);
}

std::string cfgPoint::toString(const Coordinate& coordinate, eAxis axis)
{
    // A default point needs the axis to become a formula; a text is already one and is taken as it
    // stands.
    const DefaultPoint* const point = std::get_if<DefaultPoint>(&coordinate);
    return point ? toFormula(*point, axis) : std::get<std::string>(coordinate);
}

} // namespace rbeCore
