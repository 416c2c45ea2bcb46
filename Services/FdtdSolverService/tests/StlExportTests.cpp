/*
 * Pins down the geometry helpers behind the STL export: welding close nodes, moving nodes outward,
 * writing ASCII facets, counting open edges and snapping a coordinate to a mesh line. The inputs
 * are a few nodes made by hand or a box shape. Some tests go on using nodes that an earlier step
 * has changed, so the order of their statements matters. Bad arguments are expected as
 * std::invalid_argument, normals without a usable direction as std::runtime_error, and a triangle
 * that names a missing node as a false result.
 */
#include "FdtdSolverService/Script/StlExport.h"
#include "FdtdSolverService/tests/Guides.h"

#include "BVSystem/Files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bv::fdtd::stlExport {

namespace {

// The normal defaults to +z, so tests about positions can leave it out; the welding test relies on
// this when it reads back 1.
Geometry::Node node(double x, double y, double z, double nx = 0, double ny = 0, double nz = 1)
{
    Geometry::Node made;
    made.setCoords(x, y, z);
    made.setNormals(nx, ny, nz);
    return made;
}

} // namespace

TEST(StlExport, WeldsChainsOfCloseNodesOntoTheFirst)
{
    // With a tolerance of 1e-9 the second node, 5e-10 away, moves onto the first and the third, at
    // 3e-9, stays. The result counts the moved nodes.
    std::vector<Geometry::Node> pair{node(0, 0, 0), node(5e-10, 0, 0), node(3e-9, 0, 0)};
    EXPECT_EQ(weldNodes(pair, 1e-9), 1u);
    EXPECT_EQ(pair[1].getCoord(0), 0);
    EXPECT_EQ(pair[2].getCoord(0), 3e-9);

    // The third node is 1.6e-9 from the first, beyond the tolerance, but 0.8e-9 from the second,
    // so the chain takes it to 0 as well.
    std::vector<Geometry::Node> chain{node(0, 0, 0), node(0.8e-9, 0, 0), node(1.6e-9, 0, 0)};
    EXPECT_EQ(weldNodes(chain, 1e-9), 2u);
    EXPECT_EQ(chain[2].getCoord(0), 0);
    // Only positions move.
    EXPECT_EQ(chain[2].getNormal(2), 1);

    EXPECT_THROW(weldNodes(pair, 0), std::invalid_argument);
    std::vector<Geometry::Node> broken{node(0, 0, 0), node(std::nan(""), 0, 0)};
    EXPECT_THROW(weldNodes(broken, 1e-9), std::invalid_argument);
}

TEST(StlExport, CubeGrowsByTheClearanceOnEverySide)
{
    SimulationSetup::Shape cube = test::boxShape("cube", {0, 0, 0}, {1, 1, 1});
    offsetNodesOutward(cube.nodes, 1e-9, 0.01);
    for (const Geometry::Node& corner : cube.nodes) {
        for (int axis = 0; axis < 3; ++axis) {
            const double coordinate = corner.getCoord(axis);
            // A coordinate must end at -0.01 or 1.01. A node moved along the normal of one face
            // alone would keep 0 or 1 on the other two axes and miss by 0.01.
            EXPECT_NEAR(std::min(std::abs(coordinate + 0.01), std::abs(coordinate - 1.01)), 0, 1e-12);
        }
    }
}

TEST(StlExport, RefusesNormalsWithoutAnOutwardDirection)
{
    std::vector<Geometry::Node> none{node(0, 0, 0, 0, 0, 0)};
    EXPECT_THROW(offsetNodesOutward(none, 1e-9, 0.01), std::runtime_error);
    // Two nodes in one place with opposite normals cancel out, which leaves no outward side.
    std::vector<Geometry::Node> sheet{node(0, 0, 0, 0, 0, 1), node(0, 0, 0, 0, 0, -1)};
    EXPECT_THROW(offsetNodesOutward(sheet, 1e-9, 0.01), std::runtime_error);
    // The normal is usable here, so the zero clearance alone causes the different exception type.
    std::vector<Geometry::Node> plain{node(0, 0, 0)};
    EXPECT_THROW(offsetNodesOutward(plain, 1e-9, 0), std::invalid_argument);
}

TEST(StlExport, WritesAsciiStlAndRefusesTrianglesWithoutNodes)
{
    const ScratchFolder folder("fdtd-stl");
    const SimulationSetup::Shape cube = test::boxShape("cube", {0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(writeFacetsAsSTL(cube.nodes, cube.triangles, 1.0, folder.getPath() / "cube.stl"));
    std::ifstream file(folder.getPath() / "cube.stl");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(text.str().starts_with("solid shape\n  facet normal "));
    EXPECT_TRUE(text.str().ends_with("endsolid mesh\n"));
    // The corner at 0 comes out at -1e-3 for an argument of 1.0, which fixes the outward sign and
    // the factor of a thousand between argument and file.
    EXPECT_NE(text.str().find("vertex -1.000000000e-03 -1.000000000e-03 -1.000000000e-03\n"), std::string::npos);

    // Valid indices end at size - 1, so the third node is the first one that does not exist.
    std::list<Geometry::Triangle> dangling{{0, 1, static_cast<UID>(cube.nodes.size()), 1}};
    EXPECT_FALSE(writeFacetsAsSTL(cube.nodes, dangling, 1.0, folder.getPath() / "broken.stl"));
}

TEST(StlExport, FindsTheEdgesThatLeaveASurfaceOpen)
{
    // Each face of the box has nodes of its own, as a tessellation gives them; across them the surface is closed.
    SimulationSetup::Shape cube = test::boxShape("cube", {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(countOpenEdges(cube.nodes, cube.triangles), 0u);
    // A face taken away leaves its four sides open, and a face added inside leaves them open once more.
    std::list<Geometry::Triangle> lidless(std::next(cube.triangles.begin(), 2), cube.triangles.end());
    EXPECT_EQ(countOpenEdges(cube.nodes, lidless), 4u);
    std::list<Geometry::Triangle> doubled = cube.triangles;
    // The sides of the repeated face now carry three facets each and its diagonal four; only the
    // sides count as open.
    doubled.insert(doubled.end(), cube.triangles.begin(), std::next(cube.triangles.begin(), 2));
    EXPECT_EQ(countOpenEdges(cube.nodes, doubled), 4u);
    // Two boxes that touch along an edge are closed, although four facets meet there.
    SimulationSetup::Shape pair = test::boxShape("pair", {0, 0, 0}, {1, 1, 1});
    const SimulationSetup::Shape second = test::boxShape("second", {1, 1, 0}, {2, 2, 1});
    // Taken before the insert: the second box numbers its nodes from 0, and its triangles must be
    // shifted past the nodes of the first.
    const UID offset = pair.nodes.size();
    pair.nodes.insert(pair.nodes.end(), second.nodes.begin(), second.nodes.end());
    for (const Geometry::Triangle& triangle : second.triangles)
        pair.triangles.emplace_back(triangle.getNode(0) + offset, triangle.getNode(1) + offset,
                                    triangle.getNode(2) + offset, 1);
    EXPECT_EQ(countOpenEdges(pair.nodes, pair.triangles), 0u);
    // One triangle alone is open on every side; one that collapses to a line counts no edge.
    EXPECT_EQ(countOpenEdges(cube.nodes, {cube.triangles.front()}), 3u);
    EXPECT_EQ(countOpenEdges(cube.nodes, {{0, 0, 1, 1}}), 0u);
    // Nodes less than the welding distance apart are one.
    cube.nodes[0].setCoords(cube.nodes[0].getCoord(0) + 1e-10, cube.nodes[0].getCoord(1), cube.nodes[0].getCoord(2));
    EXPECT_EQ(countOpenEdges(cube.nodes, cube.triangles), 0u);
    // This adds to the shift of 1e-10 above. The node is now far beyond the welding distance, so
    // its edges lose their partners.
    cube.nodes[0].setCoords(cube.nodes[0].getCoord(0) + 1e-3, cube.nodes[0].getCoord(1), cube.nodes[0].getCoord(2));
    EXPECT_GT(countOpenEdges(cube.nodes, cube.triangles), 0u);
}

TEST(StlExport, SnapsToTheNearestLineAndTheLowerOneOnATie)
{
    const std::vector<double> lines{1, 2};
    // 1.5 is equally far from both lines and takes the lower; -5 and 7 lie outside and take the
    // end lines.
    const std::pair<double, double> cases[] = {{1.5, 1}, {1.6, 2}, {-5, 1}, {7, 2}, {2, 2}};
    for (const auto& [coordinate, line] : cases)
        EXPECT_EQ(snapToNearestMeshLine(coordinate, lines), line) << coordinate;
    EXPECT_EQ(snapToNearestMeshLine(42, {3}), 3);
    EXPECT_THROW(snapToNearestMeshLine(0, {}), std::invalid_argument);
}

} // namespace bv::fdtd::stlExport
