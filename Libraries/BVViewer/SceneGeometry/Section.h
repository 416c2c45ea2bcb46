#pragma once

#include <osg/Array>
#include <osg/Vec3d>

#include <array>
#include <vector>

/// The figure in which a plane meets a triangulated surface.
namespace bv::viewer::section {

using Segment = std::array<osg::Vec3d, 2>;
/// Its last point repeats the first.
using Loop = std::vector<osg::Vec3d>;

/// Every three vertices are one triangle. A vertex on the plane counts as lying above it.
std::vector<Segment> computeIntersectionSegments(const osg::Vec3Array& triangles, const osg::Vec3d& point,
                                                 const osg::Vec3d& normal);

/// Joins ends that agree within 1e-6 and closes the chains that stay open. Those around no area are dropped.
std::vector<Loop> linkSegmentsToLoops(const std::vector<Segment>& segments);

/// The corners of triangles, counter-clockwise about the unit normal, that cover what lies within an odd number of
/// loops: a hole stays open, and an island in it is filled again.
std::vector<osg::Vec3d> fillLoops(const std::vector<Loop>& loops, const osg::Vec3d& normal);

} // namespace bv::viewer::section
