/*
 * Gives every kind of point its distances and JSON texts on top of the three virtual coordinates.
 * Nothing is cached: each call asks the derived class again, so a point made of formulas reports
 * its present position.
 */
#include "BVRubberband/Engine/AbstractPoint.h"

#include "BVRubberband/DescriptionKeys.h"
#include "BVRubberband/Engine/DebugText.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <ostream>

namespace rbeCore {
namespace {

// Both JSON forms differ only in the number format, which is passed as a function. The 6 means
// significant digits for one and decimals for the other.
std::string toJsonObject(const AbstractPoint& point, std::string (*format)(double, int))
{
    return "{\"ID\":" + std::to_string(point.id()) + ",\"U\":" + format(point.u(), 6) +
           ",\"V\":" + format(point.v(), 6) + ",\"W\":" + format(point.w(), 6) + "}";
}

} // namespace

float AbstractPoint::coordinate(eAxis axis) const
{
    switch (axis) {
    case eAxis::U: return u();
    case eAxis::V: return v();
    case eAxis::W: return w();
    }
    // Reached only with a value outside the enumeration.
    return 0;
}

float AbstractPoint::distance(const AbstractPoint& other, eAxisDistance kind) const
{
    // Squares in double, because a difference of 1e20 squared is 1e40, beyond the range of float.
    // Axes that do not count stay 0, so differences of 3 and 4 in a plane give 5.
    const auto length = [](double a, double b = 0, double c = 0) {
        return static_cast<float>(std::sqrt(a * a + b * b + c * c));
    };
    // The coordinates are virtual and may be computed, so each is read once, before the kind is
    // known.
    const float alongU = u() - other.u();
    const float alongV = v() - other.v();
    const float alongW = w() - other.w();

    switch (kind) {
    case eAxisDistance::All: return length(alongU, alongV, alongW);
    // With one argument the root of the square is the absolute value, so distances along an axis
    // have no sign either.
    case eAxisDistance::U: return length(alongU);
    case eAxisDistance::V: return length(alongV);
    case eAxisDistance::W: return length(alongW);
    case eAxisDistance::UV: return length(alongU, alongV);
    case eAxisDistance::UW: return length(alongU, alongW);
    case eAxisDistance::VW: return length(alongV, alongW);
    default: return 0;
    }
}

void AbstractPoint::addAsJsonObject(std::ostream& stream) const
{
    stream << toJsonObject(*this, bv::NumberText::toGeneral);
}

std::string AbstractPoint::toFixedJsonObject() const
{
    return toJsonObject(*this, bv::NumberText::toFixed);
}

std::string AbstractPoint::debugInformation(const std::string& prefix) const
{
    using bv::NumberText::toFixed;
    // The prefix indents the members and the closing brace, but not the opening one, which follows
    // the text already written.
    return debugText::object(
        prefix,
        {{keys::ID, std::to_string(m_id)}, {keys::U, toFixed(u())}, {keys::V, toFixed(v())}, {keys::W, toFixed(w())}});
}

} // namespace rbeCore
