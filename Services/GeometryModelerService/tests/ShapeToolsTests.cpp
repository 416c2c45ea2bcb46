/*
 * Checks the geometry service's helpers for names, numbers, placements, healing and spline
 * splitting against shapes built on the spot with Open CASCADE. Most shape tests number the faces
 * of a fresh solid, pass shape and names to the helper, and compare the names or the volume that
 * come back. The expected names rest on the order in which the explorer visits a primitive's
 * faces, so a change to that numbering changes literals in several tests. No state passes from one
 * test to another.
 */
#include "GeometryModelerService/Booleans/ShapeBooleans.h"
#include "GeometryModelerService/Exchange/STEPReader.h"
#include "GeometryModelerService/Healing/ModalCommandHealing.h"
#include "GeometryModelerService/Healing/ShapeHealing.h"
#include "GeometryModelerService/Shapes/FaceNaming.h"
#include "GeometryModelerService/Shapes/ShapeTools.h"
#include "GeometryModelerService/Update/GeometryUpdater.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <GeomAPI_PointsToBSplineSurface.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <gmock/gmock.h>
#include <gp_Pln.hxx>

#include <cmath>
#include <tuple>

namespace bv::geometry {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Volume properties are computed at unit density, so the mass is the volume.
double volumeOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

// Names faces f1, f2 and so on in explorer order. The key is the underlying TShape, so a face is
// found again whatever its orientation or location in the shape.
EntityBrep::FaceNameMap numberedFaces(const TopoDS_Shape& shape)
{
    EntityBrep::FaceNameMap names;
    int number = 0;
    for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next())
        names[faces.Current().TShape()] = "f" + std::to_string(++number);
    return names;
}

TEST(FileStem, FollowsWindowsAndLinuxPaths)
{
    // Only the last extension goes, so "model.rev2.stp" keeps its "rev2", and a name that is
    // nothing but a leading dot and text stays whole. A colon ends a drive in "D:part.step" but
    // starts a stream name in "name.step:stream".
    const std::pair<const char*, const char*> cases[] = {{"C:\\data\\bracket.step", "bracket"},
                                                         {"/home/ada/model.rev2.stp", "model.rev2"},
                                                         {"part.step", "part"},
                                                         {"D:part.step", "part"},
                                                         {"name.step:stream", "name"},
                                                         {".hidden", ".hidden"},
                                                         {"..", ".."},
                                                         {"Zahnräder/Getriebe.step", "Getriebe"}};
    for (const auto& [path, stem] : cases)
        EXPECT_EQ(STEPReader::fileStem(path), stem) << path;
}

TEST(OperationNames, ChildrenOfOneShortNameAreNumberedAsTheModelFilesThem)
{
    // The second Box becomes Box_1 because Box is taken. The last child, whose own name is Box_1,
    // then finds that taken too and becomes Box_1_1, so the result depends on the order of the
    // children.
    EXPECT_THAT(
        ShapeBooleans::childShortNames({"Geometry/Box", "Geometry/Parts/Box", "Geometry/Pin", "Geometry/Box_1"}),
        ElementsAre("Box", "Box_1", "Pin", "Box_1_1"));
    // The tool names come one to a line, and the newline at the end must not yield an empty third
    // name.
    EXPECT_THAT(GeometryUpdater::getToolShapeNames("Geometry/Box", "Box_1\nPin\n"),
                ElementsAre("Geometry/Box/Box_1", "Geometry/Box/Pin"));
    EXPECT_THAT(GeometryUpdater::getToolShapeNames("Geometry/Box", "Pin"), ElementsAre("Geometry/Box/Pin"));
}

TEST(Numbers, AreWrittenAsShapesAndSettingsShowThem)
{
    // The sum is 0.30000000000000004 as a double; fourteen significant digits round the tail away.
    EXPECT_EQ(formatNumber(0.1 + 0.2, 14), "0.3");
    EXPECT_EQ(formatNumber(1e-20, 14), "1e-20");
    EXPECT_EQ(formatNumber(1.0 / 3.0, 6), "0.333333");
    // The fixed form must not switch to an exponent for small values.
    EXPECT_EQ(formatFixed(1e-6), "0.000001");

    // What a computed coordinate shows is what it stands at: six digits made 1.23457e+06 of 1234567.125.
    const std::tuple<double, const char*, double> shown[] = {{1234567.125, "1234567.125", 1234567.125},
                                                             {1.5 - 1e-16, "1.5", 1.5},
                                                             {0.1 + 0.2, "0.3", 0.3},
                                                             {-2.5e-11, "-2.5e-11", -2.5e-11},
                                                             {std::sqrt(0.5), "0.707106781186548", 0.707106781186548}};
    // Text and value are compared exactly. For 0.1 + 0.2 the stored value must be the double
    // nearest to 0.3 and not the sum itself, and for sqrt(0.5) it is the fifteen-digit decimal
    // rather than the root.
    for (const auto& [value, text, stored] : shown) {
        EXPECT_EQ(toShownNumber(value).text, text);
        EXPECT_EQ(toShownNumber(value).value, stored) << text;
    }
    // The wanted name and its first numbered form are both taken, so the count goes on to 2.
    EXPECT_EQ(makeUniqueName("Geometry/part", {"Geometry/part", "Geometry/part_1"}), "Geometry/part_2");
}

TEST(RigidPlacement, DropsTheRoundingOfAViewersMatrix)
{
    // A quarter turn about z with single-precision rounding, and a move.
    const float c = 0.0f, s = 1.0f;
    // Three rows of four values, with the move (1, 2, 3) in the last column. The 1e-8 and the
    // 1.0000001 stand for the rounding that has to disappear.
    const std::vector<double> rows{c, -s, 1e-8, 1, s, c, 0, 2, 0, 0, 1.0000001, 3};
    const gp_Trsf placement = rigidPlacement(rows);
    // The z row is 1e-7 too long, which would show in the scale if the rows were taken over as
    // they are.
    EXPECT_NEAR(placement.ScaleFactor(), 1.0, 1e-15);
    // The turn takes (1, 0, 0) to (0, 1, 0), and the move then adds (1, 2, 3), which gives (1, 3,
    // 3).
    const gp_Pnt moved = gp_Pnt(1, 0, 0).Transformed(placement);
    EXPECT_NEAR(moved.Distance(gp_Pnt(1, 3, 3)), 0.0, 1e-7);
    // Refused are a list that is not twelve values long and a matrix of zeros, which holds no
    // rotation.
    EXPECT_THROW(rigidPlacement({1, 0, 0}), std::invalid_argument);
    EXPECT_THROW(rigidPlacement(std::vector<double>(12, 0.0)), std::invalid_argument);
}

TEST(EdgeNames, JoinTheTwoFaceNamesInByteOrder)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 1, 1).Shape();
    const EdgeNames names = buildEdgeNames(box, numberedFaces(box));
    std::set<std::string> all;
    for (const auto& [edge, name] : names.names)
        all.insert(name);
    // Each edge of a box lies between a different pair of faces, so the twelve names must all
    // differ.
    EXPECT_EQ(all.size(), 12u);
    EXPECT_TRUE(all.contains("f1;f3"));
    EXPECT_FALSE(all.contains("f3;f1"));

    // A seam lies twice in its one face.
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(1).Shape();
    const EdgeNames seams = buildEdgeNames(sphere, numberedFaces(sphere));
    // The poles of the sphere are degenerated edges, which get no name; only the seam is left. The
    // assertion stops the test here because the next line dereferences the first entry.
    ASSERT_EQ(seams.names.size(), 1u);
    EXPECT_EQ(seams.names.begin()->second, "f1;f1");
}

TEST(CarriedFaceNames, KeepSurvivorsNameSplitPiecesAfterTheirFaceAndGiveNewFacesFreshNames)
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(3, 1, 1).Shape();
    const EntityBrep::FaceNameMap names = numberedFaces(box);
    // A slot through the middle cuts the top and the bottom into two pieces each, and adds two new walls.
    const TopoDS_Shape slotted =
        BRepAlgoAPI_Cut(box, BRepPrimAPI_MakeBox(gp_Pnt(1, -1, -1), gp_Pnt(2, 2, 2)).Shape()).Shape();
    // The tool covers the whole cross-section from x = 1 to x = 2, so two unit blocks remain.
    // Their end faces keep one name each, the split sides share the name of the face they came
    // from, and the two new walls go on counting after f6.
    const EntityBrep::FaceNameMap carried = carryOverFaceNames(box, names, slotted, 1e-7);
    std::multiset<std::string> all;
    for (const auto& [face, name] : carried)
        all.insert(name);
    EXPECT_EQ(all.count("f5"), 2u);
    EXPECT_EQ(all.count("f6"), 2u);
    EXPECT_EQ(all.count("f1"), 1u);
    EXPECT_EQ(all.count("f7"), 1u);
    EXPECT_EQ(all.count("f8"), 1u);
}

TEST(HealingTolerance, IsANumberAloneAndRefusesOneOutOfRange)
{
    // Blanks around the number are allowed, and an empty or blank text means 0.0. That is a valid
    // answer, distinct from the nullopt of a refused text.
    const std::pair<const char*, double> accepted[] = {
        {"0.01", 0.01}, {" 0.5 ", 0.5}, {"1e-9", 1e-9}, {"", 0.0}, {"  ", 0.0}};
    for (const auto& [text, tolerance] : accepted)
        EXPECT_EQ(ModalCommandHealing::readTolerance(text), tolerance) << '"' << text << '"';
    // A number must fill the whole text, so a unit or a decimal comma refuses it. The value 1e400
    // is well formed but too large for a double.
    for (const char* text : {"abc", "0.5mm", "1e400", "-1e400", "0,5"})
        EXPECT_EQ(ModalCommandHealing::readTolerance(text), std::nullopt) << '"' << text << '"';
}

TEST(Healing, ReportsSoundShapesAsValidAndKeepsTheirSolids)
{
    for (const TopoDS_Shape& solid : {BRepPrimAPI_MakeBox(1, 2, 3).Shape(), BRepPrimAPI_MakeSphere(1).Shape(),
                                      BRepPrimAPI_MakeCone(1, 0, 2).Shape()}) {
        // Healing works on this handle, so the untouched solid remains for comparing the volume.
        TopoDS_Shape shape = solid;
        std::string report;
        ShapeHealing::healShape("Geometry/Solid", shape, HealingSettings(), report);
        // The whole report is compared, so a single extra line about a repair fails the test.
        EXPECT_EQ(report, "Healing shape: Geometry/Solid\n\t-shape is valid\n");
        EXPECT_NEAR(volumeOf(shape), volumeOf(solid), 1e-9);
        EXPECT_TRUE(TopExp_Explorer(shape, TopAbs_SOLID).More());
    }
}

TEST(Healing, CallsALoneFaceNoSolid)
{
    TopoDS_Shape face = BRepBuilderAPI_MakeFace(gp_Pln(), 0, 1, 0, 1).Shape();
    std::string report;
    for (const bool switches : {true, false}) {
        HealingSettings settings;
        settings.fixSmallEdges = settings.fixSmallFaces = settings.sewFaces = settings.makeSolids = switches;
        // Without this, the text of the first pass could satisfy the check of the second.
        report.clear();
        ShapeHealing::healShape("face", face, settings, report);
        EXPECT_THAT(report, HasSubstr("\t-the shape is not a solid, try healing with a larger tolerance\n"))
            << switches;
    }
}

/// A slab whose faces are all B-splines, with wavy edges much longer than the faces are wide.
TopoDS_Shape wavySlab()
{
    // A corrugated sheet, thickened: its wavy edges are several times as long as its faces are wide.
    TColgp_Array2OfPnt points(1, 81, 1, 2);
    // The points lie 0.125 apart from x = 0 to x = 10. A wave is 1 long, so each of the ten waves
    // gets eight steps, and the height runs between -1.5 and 1.5.
    for (int index = 1; index <= 81; ++index) {
        const double x = 10.0 * (index - 1) / 80.0;
        for (int side = 1; side <= 2; ++side)
            points(index, side) = gp_Pnt(x, side - 1.0, 1.5 * std::sin(x * 2.0 * M_PI));
    }
    const Handle(Geom_BSplineSurface) sheet = GeomAPI_PointsToBSplineSurface(points).Surface();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(sheet, 1e-7).Face();
    // The sweep goes straight up, so the volume is the 10 by 1 ground area times 0.5, however the
    // sheet waves.
    const TopoDS_Shape prism = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, 0.5)).Shape();
    // The flat and swept sides become B-splines as well, so every face counts for the spline
    // ratio.
    return BRepBuilderAPI_NurbsConvert(prism).Shape();
}

TEST(SplineSplitting, CutsLongSplineFacesIntoNamedPiecesOfTheSameVolume)
{
    // The sheet spans 10 by 1 and is 0.5 thick. Spline volumes need the adaptive integration.
    const auto preciseVolume = [](const TopoDS_Shape& solid) {
        GProp_GProps properties;
        BRepGProp::VolumeProperties(solid, properties, 1e-7);
        return properties.Mass();
    };
    TopoDS_Shape shape = wavySlab();
    EXPECT_NEAR(preciseVolume(shape), 5.0, 1e-3);
    EXPECT_GE(STEPReader::splineRatio(shape), 3.5);
    EntityBrep::FaceNameMap names = numberedFaces(shape);
    // The call changes both the shape and its names, which the checks below read; they make no
    // sense if nothing was split.
    ASSERT_TRUE(STEPReader::splitComplexSplineFaces(shape, names, "slab", 3.5));
    EXPECT_LT(STEPReader::splineRatio(shape), 3.5);
    EXPECT_NEAR(preciseVolume(shape), 5.0, 1e-3);
    size_t faces = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next(), ++faces)
        EXPECT_TRUE(names.contains(explorer.Current().TShape()));
    // The slab starts with six faces: the sheet, its copy and four sides.
    EXPECT_GT(faces, 6u);
}

TEST(SplineRatio, IgnoresAnalyticFaces)
{
    // The ratio is exactly zero when no face is a spline, so such shapes stay below any positive
    // splitting limit.
    EXPECT_EQ(STEPReader::splineRatio(BRepPrimAPI_MakeBox(1, 1, 1).Shape()), 0.0);
    EXPECT_EQ(STEPReader::splineRatio(BRepPrimAPI_MakeSphere(1).Shape()), 0.0);
}

} // namespace
} // namespace bv::geometry
