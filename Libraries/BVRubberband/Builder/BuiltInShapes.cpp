/*
 * Fills a configuration with the steps of one of six ready-made shapes, replacing whatever it
 * held. Small helpers append numbered points and lines to a step, and the setters combine these
 * steps in the order in which they are drawn. Formulas, lines and circles refer to points by
 * number alone, so a changed number in a helper has to be followed through every step of each
 * shape that uses it. Where a shape has several steps, each later one shows its predecessor again
 * through a history connection, and lines marked as guides drop out there.
 */
#include "BVRubberband/Builder/RubberbandConfiguration.h"

namespace rbeCore {
namespace {

using enum CircleOrientation;
using Lines = std::initializer_list<std::pair<int, int>>;

/// For a connection that only helps while its own step is active.
constexpr bool Guide = true;
// Gives the second argument of makeTop and cfgStep a readable name at the call.
constexpr bool MayEndWithout = true;

// The distance between two points in formula notation, the same form as "$6>$7". It is spliced
// into longer formulas as text, without brackets.
const std::string pointerDistance = "Current>Origin";

// The flag holds for the whole batch, so guides and lasting lines of one step need separate calls.
void addLines(cfgStep& step, Lines lines, bool ignoreInHistory = false)
{
    for (const auto& [from, to] : lines)
        step << cfgLineConnection(from, to, ignoreInHistory);
}

/// Four points at -U, -V, +U and +V of a centre, as far from it as the pointer is from the origin.
void addRim(cfgStep& step, int firstId, PointName center)
{
    // For centre 6 this gives "$6.U", and the first point then gets "$6.U-Current>Origin" as its
    // U.
    const std::string u = toFormula(center, eAxis::U);
    const std::string v = toFormula(center, eAxis::V);
    const std::string w = toFormula(center, eAxis::W);
    // The order -U, -V, +U, +V fixes the numbers: with firstId 2, points 2 and 4 face each other
    // along U, and 3 and 5 along V. The guide lines {2, 4} and {3, 5} rely on that.
    step << cfgPoint(firstId, u + '-' + pointerDistance, v, w) << cfgPoint(firstId + 1, u, v + '-' + pointerDistance, w)
         << cfgPoint(firstId + 2, u + '+' + pointerDistance, v, w)
         << cfgPoint(firstId + 3, u, v + '+' + pointerDistance, w);
}

/// Points from 100 on, at the corners of a small square around the origin. Each is given by its two signs.
void addCenterMark(cfgStep& step, std::initializer_list<const char*> corners)
{
    // Starting at 100 keeps the marks clear of the shapes' own points, which end at 10 for the
    // cylinder and at 14 for the cone.
    int id = 100;
    for (const char* signs : corners) {
        // Two characters are read from each text, the U sign and then the V sign. "+-" gives
        // "Origin.U+Current>Origin/3" and "Origin.V-Current>Origin/3".
        step << cfgPoint(id++, toFormula(Origin, eAxis::U) + signs[0] + pointerDistance + "/3",
                         toFormula(Origin, eAxis::V) + signs[1] + pointerDistance + "/3", Origin);
    }
}

// Holds the centre as point 1 and the rim as 2 to 5, but no connections. Each caller adds its own
// circle, whose radius is the distance between 1 and 2.
cfgStep makeRoundBase()
{
    cfgStep step;
    // A default point given as a coordinate stands for its value on that same axis, so this is
    // Origin.U, Origin.V and Origin.W.
    step << cfgPoint(1, Origin, Origin, Origin);
    addRim(step, 2, Origin);
    return step;
}

// Two opposite corners, the origin and the pointer, determine the whole rectangle.
cfgStep makeRectangularBase()
{
    cfgStep step;
    // The corners run around the outline, so neighbouring numbers share an edge, while 1 and 3 are
    // opposite. The pyramid takes its centre and diagonals from this order.
    step << cfgPoint(1, Origin, Origin, Origin) << cfgPoint(2, Current, Origin, Origin)
         << cfgPoint(3, Current, Current, Origin) << cfgPoint(4, Origin, Current, Origin);
    addLines(step, {{1, 2}, {2, 3}, {3, 4}, {4, 1}});
    return step;
}

/// The second step: copies of the base's first points at the pointer's height, numbered on from them.
cfgStep makeTop(int pointCount, bool mayEndWithout = false)
{
    // The W projection goes with the points below: they keep U and V of the base and take only W
    // from the pointer.
    cfgStep step(cfgStep::Projection::W, mayEndWithout);
    // Works only if the base numbers its points from 1 without gaps. With 4 points, 1 to 4 get the
    // copies 5 to 8; with 5, the copies are 6 to 10.
    for (int id = 1; id <= pointCount; ++id)
        step << cfgPoint(pointCount + id, toFormula(id, eAxis::U), toFormula(id, eAxis::V), Current);
    return step << cfgHistoryConnection(1);
}

// Point 6 is the copy of the centre and 7 to 10 are copies of the rim, so the distance from 6 to 7
// equals the base's radius. The flag decides whether the side lines and the upper circle survive
// into a third step.
cfgStep makeRoundTop(bool ignoreInHistory)
{
    cfgStep step = makeTop(5);
    addLines(step, {{2, 7}, {3, 8}, {4, 9}, {5, 10}}, ignoreInHistory);
    return step << cfgCircleConnection(6, "$6>$7", UV, ignoreInHistory);
}

} // namespace

void RubberbandConfiguration::setToDefaultCuboid()
{
    cfgStep top = makeTop(4, MayEndWithout);
    // The first four lines close the upper face, and the other four join each base corner n to its
    // copy n + 4.
    addLines(top, {{5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}});
    m_steps = {makeRectangularBase(), top};
}

void RubberbandConfiguration::setToDefaultPyramid()
{
    cfgStep base = makeRectangularBase();
    addLines(base, {{1, 3}, {2, 4}});

    cfgStep apex(cfgStep::Projection::W, MayEndWithout);
    // Point 5 is halfway between the opposite corners 1 and 3: with U at 2 and 10 it lies at 6.
    // The apex takes U and V from it, and so stays above the centre at any height.
    apex << cfgPoint(5, "$3.U/2+$1.U/2", "$3.V/2+$1.V/2", Origin) << cfgPoint(6, "$5.U", "$5.V", Current)
         << cfgHistoryConnection(1);
    addLines(apex, {{5, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}});
    m_steps = {base, apex};
}

void RubberbandConfiguration::setToDefaultCylinder()
{
    cfgStep base = makeRoundBase();
    addCenterMark(base, {"--", "++", "+-", "-+"});
    // With this corner order 100 is opposite 101 and 102 opposite 103, so the first two lines
    // cross at the centre. A different order of signs needs different pairs.
    addLines(base, {{100, 101}, {102, 103}, {2, 4}, {3, 5}}, Guide);
    base << cfgCircleConnection(1, "$1>$2", UV);
    m_steps = {base, makeRoundTop(!Guide)};
}

void RubberbandConfiguration::setToDefaultCone()
{
    cfgStep base = makeRoundBase();
    addCenterMark(base, {"--", "+-", "++", "-+"});
    // The corners run around the square here, unlike in the cylinder, so the diagonals are 100 to
    // 102 and 101 to 103.
    addLines(base, {{2, 4}, {3, 5}, {100, 102}, {101, 103}}, Guide);
    base << cfgCircleConnection(1, "$2>$1", UV);

    cfgStep topRadius;
    // A rim around point 6, the upper centre, whose size follows the pointer independently of the
    // base's radius.
    addRim(topRadius, 11, 6);
    addLines(topRadius, {{2, 11}, {3, 12}, {4, 13}, {5, 14}});
    topRadius << cfgHistoryConnection(2) << cfgCircleConnection(6, "$6>$11", UV);
    // The middle step draws a cylinder to show the height. Its lines and circle are guides, so the
    // last step can replace them by the cone's own sides and upper circle; its history connection
    // is not marked.
    m_steps = {base, makeRoundTop(Guide), topRadius};
}

void RubberbandConfiguration::setToDefaultSphere()
{
    cfgStep step = makeRoundBase();
    step << cfgPoint(6, Origin, Origin, "Origin.W-Current>Origin")
         << cfgPoint(7, Origin, Origin, "Origin.W+Current>Origin");
    addLines(step, {{2, 4}, {3, 5}, {6, 7}}, Guide);
    // Three circles with the same centre and radius, one in each plane, outline the sphere within
    // a single step.
    for (const CircleOrientation orientation : {UV, UW, VW})
        step << cfgCircleConnection(1, "$2>$1", orientation);
    m_steps = {step};
}

void RubberbandConfiguration::setToDefaultTorus()
{
    cfgStep first = makeRoundBase();
    first << cfgCircleConnection(1, "$2>$1", UV);

    cfgStep second(cfgStep::Projection::UV, MayEndWithout);
    addRim(second, 6, Origin);
    // Averages the two radii: with 10 for the first circle and 6 for the second, 206 lies 8 from
    // the origin towards -U. The tube's radius, "$6>$206", is then 2. A second radius of 14 gives
    // 12 and again 2, so the second circle may lie inside or outside the first.
    second << cfgPoint(206, "Origin.U-$6>$1/2-$2>$1/2", Origin, Origin)
           << cfgPoint(307, Origin, "Origin.V-$7>$1/2-$3>$1/2", Origin)
           << cfgPoint(408, "Origin.U+$6>$1/2+$2>$1/2", Origin, Origin)
           << cfgPoint(509, Origin, "Origin.V+$9>$1/2+$5>$1/2", Origin);
    // The tube's sections stand upright: those centred on the U axis lie in UW, and those on the V
    // axis in VW.
    second << cfgHistoryConnection(1) << cfgCircleConnection(1, "$6>$1", UV) << cfgCircleConnection(206, "$6>$206", UW)
           << cfgCircleConnection(307, "$7>$307", VW) << cfgCircleConnection(408, "$8>$408", UW)
           << cfgCircleConnection(509, "$9>$509", VW);
    m_steps = {first, second};
}

} // namespace rbeCore
