#pragma once

#include "BVModelEntities/Geometry/Geometry.h"

#include <filesystem>
#include <list>
#include <vector>

namespace bv::fdtd {

/// A shape's surface as the field solver reads it: welded, moved outward by a small clearance and written as ASCII STL.
/// Moving it out keeps the grid lines that lie on the shape's true surface inside the shape, so that thin metal
/// is not lost between two lines.
namespace stlExport {

/// Moves every node of a cluster of nodes closer than the tolerance onto the cluster's first node. Only positions
/// are moved, not normals. Returns how many moved. Throws std::invalid_argument for a tolerance that is not positive
/// or a coordinate that is not finite, and std::out_of_range when the coordinates span too many tolerances.
size_t weldNodes(std::vector<Geometry::Node>& nodes, double tolerance);

/// Welds the nodes, then moves the nodes of each position along their averaged outward normal far enough that they
/// lie at least the clearance in front of every face that meets there. Throws std::invalid_argument for a clearance
/// that is not positive, and std::runtime_error for normals that give no outward direction.
void offsetNodesOutward(std::vector<Geometry::Node>& nodes, double tolerance, double clearance);

/// The edges of the facets, nodes welded as for the file, that border an odd number of facets: none for a
/// closed surface, whose inside the field solver can tell from its outside. Triangles that collapse to a line or a
/// point, and those that refer to no node, count no edges. Throws as weldNodes does.
size_t countOpenEdges(const std::vector<Geometry::Node>& facetNodes, const std::list<Geometry::Triangle>& triangles);

/// The facets offset by a thousandth of the smallest mesh step. False when the file cannot be written completely or a
/// triangle refers to no node.
bool writeFacetsAsSTL(const std::vector<Geometry::Node>& nodes, const std::list<Geometry::Triangle>& triangles,
                      double smallestStepWidth, const std::filesystem::path& path);

/// The nearest of the ascending lines; halfway between two it is the lower one. Throws std::invalid_argument for no
/// lines.
double snapToNearestMeshLine(double coordinate, const std::vector<double>& lines);

} // namespace stlExport

} // namespace bv::fdtd
