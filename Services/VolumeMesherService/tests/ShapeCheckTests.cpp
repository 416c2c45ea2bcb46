#include "VolumeMesherService/Shapes/MeshShapePreparation.h"

#include <BRepAlgoAPI_BuilderAlgo.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gmock/gmock.h>
#include <gp_Pnt.hxx>

#include <algorithm>
#include <numbers>

namespace bv::tetMesher {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TopoDS_Shape cuboid(double x, double y, double z, double dx, double dy, double dz)
{
    return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), dx, dy, dz).Shape();
}

ShapeCheckResult check(const TopoDS_Shape& shape, double gapReference = 0)
{
    return MeshShapePreparation::checkShape(shape, 1e-9, 1e-18, 1e-27, gapReference, true);
}

TopoDS_Shape compound(std::initializer_list<TopoDS_Shape> shapes)
{
    BRep_Builder builder;
    TopoDS_Compound result;
    builder.MakeCompound(result);
    for (const TopoDS_Shape& shape : shapes)
        builder.Add(result, shape);
    return result;
}

/// One solid bounded by the faces of several boxes, none of them shared: where two boxes touch, two faces lie on
/// each other.
TopoDS_Shape solidOfFaces(std::initializer_list<TopoDS_Shape> boxes)
{
    BRep_Builder builder;
    TopoDS_Shell shell;
    builder.MakeShell(shell);
    for (const TopoDS_Shape& shape : boxes)
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
            builder.Add(shell, faces.Current());
    TopoDS_Solid solid;
    builder.MakeSolid(solid);
    builder.Add(solid, shell);
    return solid;
}

/// A cylindrical tube of height 10 between the radii 10 and 10 + wall.
TopoDS_Shape tube(double wall)
{
    const gp_Ax2 axis(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
    return BRepAlgoAPI_Cut(BRepPrimAPI_MakeCylinder(axis, 10 + wall, 10).Shape(),
                           BRepPrimAPI_MakeCylinder(axis, 10, 10).Shape())
        .Shape();
}

TEST(ShapeCheck, ClosedBoxIsMeshableAndReportsItsVolume)
{
    const ShapeCheckResult result = check(cuboid(0, 0, 0, 2, 3, 4));
    EXPECT_TRUE(result.meshable);
    EXPECT_TRUE(result.issues.empty());
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.toReport(), "Shape check report\n"
                                 "------------------\n"
                                 "OCC valid:        1\n"
                                 "Has solid:        1\n"
                                 "Positive volume:  1\n"
                                 "Closed:           1\n"
                                 "Manifold:         1\n"
                                 "Meshable:         1\n"
                                 "Total volume:     24\n\n"
                                 "Invalid subshapes:       0\n"
                                 "Invalid faces:           0\n"
                                 "Invalid solids:          0\n"
                                 "Free edges:              0\n"
                                 "Isolated edges:          0\n"
                                 "Non-manifold edges:      0\n"
                                 "Degenerated edges:       0\n"
                                 "Too short edges:         0\n"
                                 "Too small faces:         0\n"
                                 "Zero/negative solids:    0\n");
}

TEST(ShapeCheck, OpenShellHasFreeEdgesAtItsRim)
{
    // A box without its top face, which a box lists last.
    BRep_Builder builder;
    TopoDS_Shell open;
    builder.MakeShell(open);
    int index = 0;
    for (TopExp_Explorer faces(cuboid(0, 0, 0, 1, 1, 1), TopAbs_FACE); faces.More(); faces.Next())
        if (++index != 6)
            builder.Add(open, faces.Current());

    const ShapeCheckResult result = check(open);
    EXPECT_FALSE(result.meshable);
    EXPECT_FALSE(result.closed);
    EXPECT_FALSE(result.hasSolid);
    EXPECT_FALSE(result.positiveVolume);
    EXPECT_EQ(result.freeEdges.size(), 4u);
    ASSERT_EQ(result.issues.size(), 4u);
    for (const ShapeIssue& issue : result.issues) {
        EXPECT_EQ(issue.kind, "Free edge");
        EXPECT_NEAR(issue.position.Z(), 1, 1e-12);
    }
    // The verdicts come last, in a fixed order, after whatever the analyzer reported.
    const std::vector<std::string> verdicts(result.messages.end() - 3, result.messages.end());
    EXPECT_THAT(verdicts, ElementsAre("Shape is not closed. Free or isolated edges were found.",
                                      "Shape does not contain any solid.", "Shape has no positive volume."));
}

TEST(ShapeCheck, TheLineWhereAnotherShapeTouchesAFaceLeavesItClosed)
{
    // A box turned by 45 degrees stands on its edge on the top of another; the general fuse of the two leaves that
    // line in the top face as an internal edge, which bounds nothing.
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), std::numbers::pi / 4);
    gp_Trsf onTop;
    onTop.SetTranslation(gp_Vec(2, 5, 10));
    const TopoDS_Shape base = cuboid(0, 0, 0, 10, 10, 10);
    const TopoDS_Shape standing = BRepBuilderAPI_Transform(cuboid(0, 0, 0, 5, 3, 3), onTop * turn, true).Shape();
    BRepAlgoAPI_BuilderAlgo fuse;
    TopTools_ListOfShape arguments;
    arguments.Append(base);
    arguments.Append(standing);
    fuse.SetArguments(arguments);
    fuse.Build();
    ASSERT_EQ(fuse.Modified(base).Extent(), 1);
    const TopoDS_Shape piece = fuse.Modified(base).First();
    int internal = 0;
    for (TopExp_Explorer edges(piece, TopAbs_EDGE); edges.More(); edges.Next())
        internal += edges.Current().Orientation() == TopAbs_INTERNAL ? 1 : 0;
    ASSERT_EQ(internal, 1);

    const ShapeCheckResult result = check(piece);
    EXPECT_TRUE(result.closed);
    EXPECT_TRUE(result.manifold);
    EXPECT_TRUE(result.freeEdges.empty());
    EXPECT_TRUE(result.isolatedEdges.empty());
    EXPECT_TRUE(result.meshable);
    EXPECT_NEAR(result.totalVolume, 1000, 1e-9);
}

TEST(ShapeCheck, EdgesOfManyFacesAreNonManifoldUnlessTwoSolidsMeetThere)
{
    // Split against each other, two boxes share what they touch.
    const auto split = [](const TopoDS_Shape& a, const TopoDS_Shape& b) {
        BRepAlgoAPI_BuilderAlgo fuse;
        TopTools_ListOfShape arguments;
        arguments.Append(a);
        arguments.Append(b);
        fuse.SetArguments(arguments);
        fuse.Build();
        return fuse.Shape();
    };
    // Diagonal neighbours meet along one edge, with four faces whose normals form two opposite pairs.
    const ShapeCheckResult diagonal = check(split(cuboid(0, 0, 0, 1, 1, 1), cuboid(1, 1, 0, 1, 1, 1)));
    EXPECT_TRUE(diagonal.manifold);
    EXPECT_TRUE(diagonal.meshable);

    // Glued along a face, each of its edges has the shared face twice and two coplanar side faces.
    const ShapeCheckResult glued = check(split(cuboid(0, 0, 0, 1, 1, 1), cuboid(1, 0, 0, 1, 1, 1)));
    EXPECT_FALSE(glued.manifold);
    EXPECT_FALSE(glued.meshable);
    EXPECT_EQ(glued.nonManifoldEdges.size(), 4u);
    EXPECT_THAT(glued.messages,
                testing::Contains("Shape is non-manifold. At least one edge has more than two adjacent faces."));
}

/// Open CASCADE makes no box with sides below its confusion distance, but it scales one down.
TopoDS_Shape scaled(const TopoDS_Shape& shape, double factor)
{
    gp_Trsf scaling;
    scaling.SetScale(gp_Pnt(0, 0, 0), factor);
    return BRepBuilderAPI_Transform(shape, scaling, true).Shape();
}

TEST(ShapeCheck, TinySolidsAreUnmeshableWhileTinyEdgesOnlyCount)
{
    // 1e-10 by 5e-10 by 5e-10: a volume of 2.5e-29.
    const TopoDS_Shape tiny = scaled(cuboid(0, 0, 0, 0.2, 1, 1), 5e-10);
    const ShapeCheckResult alone = check(tiny);
    EXPECT_EQ(alone.zeroVolumeSolids.size(), 1u);
    EXPECT_FALSE(alone.positiveVolume);
    EXPECT_FALSE(alone.meshable);

    const ShapeCheckResult beside = check(compound({cuboid(0, 0, 0, 1, 1, 1), tiny}));
    EXPECT_EQ(beside.zeroVolumeSolids.size(), 1u);
    EXPECT_TRUE(beside.positiveVolume);
    EXPECT_FALSE(beside.meshable);

    // Short edges do not make a shape unmeshable. A plate 5e-10 thick would be two coincident faces, so the limit
    // is raised instead: the four edges of 0.005, each met from both of its faces, count.
    const ShapeCheckResult sliver =
        MeshShapePreparation::checkShape(cuboid(0, 0, 0, 1, 1, 0.005), 0.01, 1e-18, 1e-27, 0, true);
    EXPECT_EQ(sliver.tooShortEdges.size(), 8u);
    EXPECT_EQ(std::ranges::count(sliver.issues, std::string("Too short edge"), &ShapeIssue::kind), 8);
    EXPECT_TRUE(sliver.meshable) << sliver.toReport();
}

TEST(ShapeCheck, CoincidentFacesOfOneSolidAreFound)
{
    const ShapeCheckResult result = check(solidOfFaces({cuboid(0, 0, 0, 1, 1, 1), cuboid(1, 0, 0, 1, 1, 1)}));
    ASSERT_EQ(result.coincidentFaces.size(), 1u);
    EXPECT_NEAR(result.coincidentFaces.front().distance, 0, 1e-12);
    EXPECT_FALSE(result.meshable);
    EXPECT_THAT(result.messages, testing::Contains(HasSubstr("zero-thickness regions")));
    EXPECT_EQ(result.issues.back().kind, "Coincident face pair");
    EXPECT_NEAR(result.issues.back().position.X(), 1, 1e-9);

    // Faces whose areas differ by more than 5 % are never coincident.
    const ShapeCheckResult unequal = check(solidOfFaces({cuboid(0, 0, 0, 1, 1, 1), cuboid(1, 0, 0, 1, 1, 1.06)}));
    EXPECT_TRUE(unequal.coincidentFaces.empty());
}

TEST(ShapeCheck, ThinCurvedGapsDependOnTheMeshSize)
{
    // A tube wall of 0.05 is a thin gap for a gap reference of 0.2 (search distance 0.1), not for 0.05 or 0.
    const ShapeCheckResult thin = check(tube(0.05), 0.2);
    ASSERT_EQ(thin.thinGaps.size(), 1u);
    EXPECT_NEAR(thin.thinGaps.front().meanDistance, 0.05, 1e-6);
    EXPECT_NEAR(thin.thinGaps.front().faceLength, std::sqrt(2 * std::numbers::pi * 10 * 10), 1e-3);
    EXPECT_GE(thin.thinGaps.front().hitRatio, 0.3);
    EXPECT_FALSE(thin.meshable);
    EXPECT_THAT(thin.messages,
                ElementsAre("Thin curved gaps were found relative to the configured minimum mesh size."));

    EXPECT_TRUE(check(tube(0.05), 0.05).thinGaps.empty());
    EXPECT_TRUE(check(tube(0.05), 0).thinGaps.empty());
    EXPECT_TRUE(check(tube(0.05), 0.05).meshable);

    // Planar faces never form thin gaps, however close.
    EXPECT_TRUE(check(cuboid(0, 0, 0, 10, 10, 0.01), 1).thinGaps.empty());
}

TEST(ShapeCheck, AnalyzerStatusesHaveNames)
{
    const std::pair<int, const char*> cases[] = {{0, "NoError"},  {13, "FreeEdge"},  {25, "RedundantFace"},
                                                 {26, "Unknown"}, {36, "CheckFail"}, {99, "Unknown"}};
    for (const auto& [status, name] : cases)
        EXPECT_EQ(MeshShapePreparation::statusName(status), name) << status;
}

} // namespace
} // namespace bv::tetMesher
