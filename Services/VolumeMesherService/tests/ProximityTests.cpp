#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"
#include "VolumeMesherService/Proximity/ProximityMeshing.h"
#include "VolumeMesherService/Proximity/SelfIntersectionCheck.h"

#include <gmock/gmock.h>

namespace bv::tetMesher {
namespace {

TEST(SelfIntersectionCheck, TrianglesCrossOnlyWhereTheyMeetBeyondSharedCorners)
{
    SelfIntersectionCheck check;
    const double nodes[][3] = {{0, 0, 0},      {2, 0, 0},     {0, 2, 0},    {2, 2, 0},
                               {0.5, 0.5, -1}, {0.5, 0.5, 1}, {1.2, 0.5, 0}};
    for (int i = 0; i < 7; ++i)
        check.addNode(i + 1, nodes[i][0], nodes[i][1], nodes[i][2]);
    // Two triangles of surface 1 that share an edge, and a third, of surface 2, that shares a corner with neither.
    check.addTriangle(1, 10, 1, 2, 3);
    check.addTriangle(1, 11, 2, 4, 3);
    EXPECT_FALSE(check.hasSelfIntersections());
    EXPECT_TRUE(check.computeIntersections().empty());

    // Upright in the plane y = 0.5, it crosses the first triangle in the segment from x = 0.5 to 1.2, whose middle
    // stands for the crossing.
    check.addTriangle(2, 20, 5, 6, 7);
    ASSERT_TRUE(check.hasSelfIntersections());
    const std::vector<IntersectionRecord> records = check.computeIntersections();
    ASSERT_EQ(records.size(), 1u);
    const auto [x, y, z, first, second] = records.front();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_NEAR(x, 0.85, 1e-12);
    EXPECT_NEAR(y, 0.5, 1e-12);
    EXPECT_NEAR(z, 0, 1e-12);

    check.clear();
    EXPECT_EQ(check.getTriangleCount(), 0u);
    EXPECT_FALSE(check.hasSelfIntersections());
}

} // namespace
} // namespace bv::tetMesher
