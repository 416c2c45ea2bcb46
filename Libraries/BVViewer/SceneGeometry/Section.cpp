/*
 * Cuts a triangulated surface with a plane and turns the cut into filled triangles, in three steps
 * that feed each other. Each triangle yields at most one segment, the segments are linked end to
 * end into closed loops, and the loops are tessellated in plane coordinates and mapped back to
 * space. Linking works with a tolerance, since neighbouring triangles may compute their shared
 * point with slightly different rounding.
 */
#include "BVViewer/SceneGeometry/Section.h"

#include <osg/TriangleFunctor>
#include <osgUtil/Tessellator>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace bv::viewer::section {
namespace {

constexpr double c_tolerance = 1e-6;

bool coincide(const osg::Vec3d& a, const osg::Vec3d& b)
{
    const osg::Vec3d gap = a - b;
    return std::max({std::abs(gap.x()), std::abs(gap.y()), std::abs(gap.z())}) < c_tolerance;
}

/// The segments that no chain has taken yet, found by their ends in a hash grid.
class LooseSegments {
public:
    explicit LooseSegments(const std::vector<Segment>& segments) : m_segments(segments), m_taken(segments.size())
    {
        // Ends are numbered through: end 7 is side 1 of segment 3, and its other end is side 1 - 1
        // = 0. Taken segments stay in the table, and m_taken filters them out.
        m_ends.reserve(2 * segments.size());
        for (size_t end = 0; end < 2 * segments.size(); ++end)
            m_ends.emplace(getCell(segments[end / 2][end % 2]), end);
    }

    /// False when it was taken before.
    bool take(size_t segment) { return !std::exchange(m_taken[segment], true); }

    /// Takes a segment that ends at the point, and returns its other end.
    std::optional<osg::Vec3d> takeFrom(const osg::Vec3d& point)
    {
        // A cell is wider than the box of the tolerance, whose corners therefore reach every cell that it touches.
        for (int corner = 0; corner < 8; ++corner) {
            const osg::Vec3d direction(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            // With cells 1.6e-5 wide and centred on multiples of that, x = 7.5e-6 has corners at
            // 6.5e-6 and 8.5e-6, which round to cells 0 and 1. Corners often share a cell, which
            // merely repeats the search.
            const auto [first, last] = m_ends.equal_range(getCell(point + direction * c_tolerance));
            for (auto entry = first; entry != last; ++entry) {
                const size_t end = entry->second;
                // The comparison must come first, as take marks the segment even if its end turned
                // out to lie elsewhere.
                if (coincide(m_segments[end / 2][end % 2], point) && take(end / 2))
                    return m_segments[end / 2][1 - end % 2];
            }
        }
        return std::nullopt;
    }

private:
    /// A hash of the cell. Cells that share one only cost comparisons.
    static size_t getCell(const osg::Vec3d& point)
    {
        size_t hash = 0;
        for (int axis = 0; axis < 3; ++axis)
            hash = hash * 31 + std::hash<double>()(std::round(point[axis] / (16 * c_tolerance)));
        return hash;
    }

    // Held by reference, so the segments must outlive this object.
    const std::vector<Segment>& m_segments;
    // Not bool, because std::exchange cannot bind to the proxies of std::vector<bool>.
    std::vector<char> m_taken;
    std::unordered_multimap<size_t, size_t> m_ends;
};

// osg::TriangleFunctor derives from this and calls it once per triangle, after splitting strips
// and fans.
struct CornerCollector {
    void operator()(const osg::Vec3& a, const osg::Vec3& b, const osg::Vec3& c)
    {
        corners.insert(corners.end(), {a, b, c});
    }

    std::vector<osg::Vec3d> corners;
};

} // namespace

std::vector<Segment> computeIntersectionSegments(const osg::Vec3Array& triangles, const osg::Vec3d& point,
                                                 const osg::Vec3d& normal)
{
    std::vector<Segment> segments;
    for (size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const osg::Vec3d corners[] = {triangles[first], triangles[first + 1], triangles[first + 2]};
        double heights[3];
        for (int corner = 0; corner < 3; ++corner)
            heights[corner] = (corners[corner] - point) * normal;

        // The sign changes along none of the three sides, or along two.
        Segment segment;
        size_t cuts = 0;
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3;
            // Heights of 2 and -6 put the cut at 2 / 8, a quarter of the way from a to b. The
            // divisor cannot be zero, since one height is negative and the other is not. A normal
            // of another length scales both heights and cancels out.
            if ((heights[a] < 0) != (heights[b] < 0))
                segment[cuts++] = corners[a] + (corners[b] - corners[a]) * (heights[a] / (heights[a] - heights[b]));
        }
        // A triangle that touches the plane from below with one vertex gives two cuts at that
        // vertex, and such a segment has no length. Bad coordinates are stopped by the finiteness
        // test.
        if (cuts == 2 && segment[0] != segment[1] && std::isfinite((segment[0] - segment[1]).length2()))
            segments.push_back(segment);
    }
    return segments;
}

std::vector<Loop> linkSegmentsToLoops(const std::vector<Segment>& segments)
{
    std::vector<Loop> loops;
    LooseSegments loose(segments);
    for (size_t start = 0; start < segments.size(); ++start) {
        if (!loose.take(start))
            continue;
        Loop chain(segments[start].begin(), segments[start].end());
        // The chain grows at its back until no loose end fits, is reversed, and grows from the
        // other end. The second reversal restores the direction.
        for (int side = 0; side < 2; ++side) {
            while (const std::optional<osg::Vec3d> next = loose.takeFrom(chain.back()))
                chain.push_back(*next);
            std::ranges::reverse(chain);
        }
        if (!coincide(chain.front(), chain.back()))
            chain.push_back(chain.front());
        // A triangle is the smallest loop, with 4 points including the repeated one. A lone
        // segment closes to A, B, A and is dropped.
        if (chain.size() > 3)
            loops.push_back(std::move(chain));
    }
    return loops;
}

std::vector<osg::Vec3d> fillLoops(const std::vector<Loop>& loops, const osg::Vec3d& normal)
{
    if (loops.empty())
        return {};
    // The tessellator works in single precision, so coordinates are taken relative to a point of
    // the figure to stay small.
    const osg::Vec3d origin = loops.front().front();
    // The helper axis must not be nearly parallel to the normal, or the cross product would
    // vanish. As u, v and the normal are right-handed, counter-clockwise in the plane stays so
    // about the normal.
    osg::Vec3d u = normal ^ (std::abs(normal.z()) < 0.9 ? osg::Vec3d(0, 0, 1) : osg::Vec3d(1, 0, 0));
    u.normalize();
    const osg::Vec3d v = normal ^ u;

    // The tessellator keeps pointers to the points, and fills by the odd winding rule.
    std::vector<std::vector<osg::Vec3>> contours;
    // All contours are complete before the first address is handed over, because a growing vector
    // would move its points. The repeated last point is left out, as a contour closes by itself.
    for (const Loop& loop : loops) {
        std::vector<osg::Vec3>& contour = contours.emplace_back();
        for (size_t index = 0; index + 1 < loop.size(); ++index)
            contour.push_back(osg::Vec3d((loop[index] - origin) * u, (loop[index] - origin) * v, 0));
    }
    osgUtil::Tessellator tessellator;
    tessellator.setTessellationNormal({0, 0, 1});
    tessellator.beginTessellation();
    for (std::vector<osg::Vec3>& contour : contours) {
        tessellator.beginContour();
        for (osg::Vec3& point : contour)
            tessellator.addVertex(&point);
        tessellator.endContour();
    }
    tessellator.endTessellation();

    osg::TriangleFunctor<CornerCollector> collector;
    for (const osg::ref_ptr<osgUtil::Tessellator::Prim>& primitive : tessellator.getPrimList()) {
        std::vector<osg::Vec3> points;
        for (const osg::Vec3* point : primitive->_vertices)
            points.push_back(*point);
        collector.setVertexArray(static_cast<unsigned>(points.size()), points.data());
        collector.drawArrays(primitive->_mode, 0, static_cast<GLsizei>(points.size()));
    }
    for (osg::Vec3d& corner : collector.corners)
        corner = origin + u * corner.x() + v * corner.y();
    // A member of a local object is not moved implicitly, so without std::move the corners would
    // be copied.
    return std::move(collector.corners);
}

} // namespace bv::viewer::section
