/*
 * Checks meshing from the placing of the lines to the filled cells, the matrices and the conformal
 * nodes, mostly against values that can be worked out by hand. The MeshLines tests call the line
 * distribution directly. The CartesianMesh tests build shapes with addShape, run mesh() or
 * determineMeshLines() alone, and read the result from the creation and its data. Tests that loop
 * over cases use a new CartesianMeshCreation for each.
 */
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianItem.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Properties/PropertyHelper.h"
#include "BVSystem/Text/NumberText.h"
#include "OrthoGridService/Lines/CartesianMeshLineDistribution.h"
#include "OrthoGridService/Lines/ProblemType.h"
#include "OrthoGridService/Pipeline/CartesianMeshCreation.h"
#include "OrthoGridService/Pipeline/CartesianMeshMaterial.h"
#include "Support/Project/TestProject.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

namespace bv::orthogrid::test {

using std::numbers::pi;

/// Shapes, materials and a mesh entity in a test project, meshed without a session.
class CartesianMesh : public testing::Test, public bv::test::TestProject {
protected:
    // The fixture owns the shape, and `list` holds the bare pointer that the mesher takes. The
    // material record stays with the caller and must live as long as the shape is meshed.
    EntityGeometry* addShape(const std::string& name, const TopoDS_Shape& brep, CartesianMeshMaterial* material,
                             double priority = 0)
    {
        auto shape = create<EntityGeometry>(name);
        shape->createProperties(200, 10, 10, "Geometry", 1, "Materials", 2);
        PropertyHelper::setDoublePropertyValue(priority, shape.get(), "Mesh priority");
        shape->setBrep(brep);
        shape->facetEntity(false);
        shape->setData(material);
        shapes.push_back(std::move(shape));
        list.push_back(shapes.back().get());
        return list.back();
    }

    /// Lines, filling and matrices, with the mesh's settings given as numbers.
    std::unique_ptr<EntityMeshCartesianData> mesh(CartesianMeshCreation& creation, double stepsAlongDiagonal,
                                                  bool conformal = false, double ratio = 10)
    {
        auto entity = create<EntityMeshCartesian>("Meshes/Cartesian 1");
        entity->createProperties("Materials", 2);
        // The creation takes over the entity, so each call makes a new one.
        creation.setMeshEntity(entity.release());
        auto data = creation.determineMeshLines(list, 1e22, stepsAlongDiagonal, ratio, 2, nullptr);
        // The name has to be set before fillVolume, because the names of the mesh items start with
        // it.
        data->setName("Meshes/Cartesian 1/Mesh");
        creation.fillVolume(list, *data, conformal);
        return data;
    }

    // Adds up the volumes of the cells that the table gives to the shape. The table's strides are
    // the numbers of lines, not of cells, so the last entry along each axis is skipped.
    static double filledVolume(const CartesianMeshCreation& creation, const EntityMeshCartesianData& data,
                               const EntityGeometry* shape)
    {
        const auto& x = data.getMeshLines(0);
        const auto& y = data.getMeshLines(1);
        const auto& z = data.getMeshLines(2);
        double volume = 0;
        for (size_t k = 0; k + 1 < z.size(); ++k)
            for (size_t j = 0; j + 1 < y.size(); ++j)
                for (size_t i = 0; i + 1 < x.size(); ++i)
                    if (creation.getCellTable()[i + x.size() * (j + y.size() * k)] == shape)
                        volume += (x[i + 1] - x[i]) * (y[j + 1] - y[j]) * (z[k + 1] - z[k]);
        return volume;
    }

    static TopoDS_Shape box(double x0, double y0, double z0, double x1, double y1, double z1)
    {
        return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1)).Shape();
    }

    std::list<std::unique_ptr<EntityGeometry>> shapes;
    // Bare pointers into `shapes`, in the order that decides between equal priorities. Both lists
    // must be cleared together.
    CartesianMeshCreation::Shapes list;
    CartesianMeshMaterial vacuum;
};

TEST(MeshLines, EquilibrationGradesAWideGapAndStepsFollowTheWavelength)
{
    CartesianMeshLineDistribution lines(nullptr, 1, 10, 10, 2, {}, nullptr);
    // The gap of 9 beside a step of 1 is split into three steps in the ratio 1 : 2 : 4, that is
    // 9/7, 18/7 and 36/7. The first exceeds its neighbour of 1 by less than the ratio of 2.
    EXPECT_THAT(lines.equilibrate({0, 1, 10}, 2),
                testing::Pointwise(testing::DoubleNear(1e-12), std::vector<double>{0, 1, 16.0 / 7, 34.0 / 7, 10}));
    EXPECT_THAT(lines.equilibrate({0, 1, 10}, 0.5).size(), testing::Gt(3u)) << "a ratio below 1 still ends";

    ProblemTypeElectromagneticHF millimetres(10e9, 15, 1e-3);
    // The wavelength at 10 GHz is 29.979 mm, and a fifteenth of it is 1.9986. The last argument
    // gives the length unit in metres.
    EXPECT_NEAR(millimetres.getMaximumStepWidth(), 1.99861639, 1e-8);
    CartesianMeshMaterial dielectric;
    dielectric.permittivity = 4;
    // The wavelength shrinks with the square root of the permittivity, so a permittivity of 4
    // halves the step.
    EXPECT_NEAR(millimetres.getMaximumStepWidthInMaterial(dielectric), 1.99861639 / 2, 1e-8);
    // A frequency of 0 has no finite wavelength; the result is 0 and not a division by zero.
    EXPECT_EQ(ProblemTypeElectromagneticHF(0, 15, 1e-3).getMaximumStepWidth(), 0);
}

TEST(MeshLines, StepsThatMayHardlyGrowEndAndStayWithinTheGrowthOfTheSmallest)
{
    // Near a ratio of 1 the graded scan divided ever smaller steps, until memory ran out.
    CartesianMeshLineDistribution lines(nullptr, 1, 10, 10, 2, {}, nullptr);
    // A ratio of 1: a gap of 3.5 beside a step of 1 takes four steps of 0.875.
    EXPECT_THAT(lines.equilibrate({0, 1, 4.5}, 1),
                testing::Pointwise(testing::DoubleNear(1e-12), std::vector<double>{0, 1, 1.875, 2.75, 3.625, 4.5}));

    // One step of 1 and ten gaps of 9.9, which makes 12 lines from 0 to 100.
    std::vector<double> placed{0, 1};
    for (int step = 1; step <= 10; ++step)
        placed.push_back(1 + 9.9 * step);
    for (const double ratio : {1.0, 1.01, 1.1, 1.2}) {
        const std::vector<double> graded = lines.equilibrate(placed, ratio);
        // An assertion, so that a runaway number of lines ends the test here before the loops
        // below go through them.
        ASSERT_LT(graded.size(), 400u) << ratio;
        for (const double line : placed)
            EXPECT_THAT(graded, testing::Contains(testing::DoubleNear(line, 1e-12))) << ratio;
        // Steps that grow by the ratio from the step of 1 at 0..1 reach 1 + d ln(ratio) at a distance d, or are
        // wider by at most the ratio, with the tolerance of the scan.
        for (size_t index = 0; index + 1 < graded.size(); ++index) {
            // Left of the line at 1 the distance counts as 0. For a ratio of 1.2 and a distance of
            // 9.9 the limit is 1.2 * (1 + 9.9 * 0.1823), about 3.37; for a ratio of 1 it stays at
            // 1 everywhere.
            const double distance = std::max(0.0, graded[index] - 1);
            EXPECT_LE(graded[index + 1] - graded[index], ratio * (1 + distance * std::log(ratio)) + 1e-5)
                << ratio << " at " << graded[index];
        }
    }
    // The 12 placed lines and nine new ones in each of the ten gaps make 102.
    EXPECT_EQ(lines.equilibrate(placed, 1).size(), 102u) << "the step of 1 and ten steps of 0.99 in each gap of 9.9";
}

TEST(MeshLines, PrioritiesDecideBetweenCloseFacesAndEqualOnesAverage)
{
    using Candidates = CartesianMeshLineDistribution::Candidates;
    // The third number decides here: the plane at 0.4 has the higher one and keeps its exact
    // position, although both lie within the distance of 1.
    const Candidates close{{0, 1, 1}, {0.4, 1, 2}};
    EXPECT_EQ(CartesianMeshLineDistribution::filterClosePlanes(close, 1).front().position, 0.4);
    const Candidates equal{{0, 1, 1}, {0.4, 3, 1}};
    // With equal third numbers the planes merge into a mean weighted by the second ones: (0 * 1 +
    // 0.4 * 3) / 4 = 0.3.
    EXPECT_DOUBLE_EQ(CartesianMeshLineDistribution::filterClosePlanes(equal, 1).front().position, 0.3);
    // The planes are 0.4 apart, more than the distance of 0.3, so both stay.
    EXPECT_EQ(CartesianMeshLineDistribution::filterClosePlanes(equal, 0.3).size(), 2u);
}

TEST_F(CartesianMesh, TouchingBoxesFillTheirExactVolumesWithFacesOnLines)
{
    EntityGeometry* first = addShape("Geometry/A", box(0, 0, 0, 1, 1, 1), &vacuum);
    EntityGeometry* second = addShape("Geometry/B", box(1, 0, 0, 3, 1.5, 0.7), &vacuum);
    CartesianMeshCreation creation;
    const auto data = mesh(creation, 10);
    // The volumes below can be exact only because lines run through the faces of the boxes; a face
    // between two lines would give whole cells to one side.
    for (const double position : {0.0, 1.0, 3.0})
        EXPECT_THAT(data->getMeshLines(0), testing::Contains(testing::DoubleNear(position, 1e-12)));
    EXPECT_THAT(data->getMeshLines(1), testing::Contains(testing::DoubleNear(1.0, 1e-12)));
    EXPECT_THAT(data->getMeshLines(2), testing::Contains(testing::DoubleNear(0.7, 1e-12)));
    EXPECT_NEAR(filledVolume(creation, *data, first), 1, 1e-9);
    EXPECT_NEAR(filledVolume(creation, *data, second), 2 * 1.5 * 0.7, 1e-9);

    // One face between the two boxes and one towards the outside for each.
    int items = 0;
    for (const EntityBase* entity : creation.getPrimaryEntities()) {
        if (const auto* item = dynamic_cast<const EntityMeshCartesianItem*>(entity)) {
            // The pairs are outside and A, outside and B, and A and B, so each box borders two of
            // the three surfaces. Faces of a box that look in opposite directions still belong to
            // one surface.
            EXPECT_EQ(item->getNumberFaces(), 2u) << item->getName();
            ++items;
        }
    }
    EXPECT_EQ(items, 2);
}

TEST_F(CartesianMesh, ABodysOwnLengthBelowZeroStoredBeforeIsRefusedByItsName)
{
    // A body stored before its lengths had their range; 0 follows the mesh's setting.
    EntityGeometry* shape = addShape("Geometry/A", box(0, 0, 0, 1, 1, 1), &vacuum);
    // Each length is tested with the switch that puts it into use: the single one for all
    // directions, and the one for X.
    const std::pair<bool, const char*> cases[] = {{false, "Maximum edge length"}, {true, "Maximum edge length X"}};
    for (const auto& [anisotropic, name] : cases) {
        PropertyHelper::setBoolPropertyValue(anisotropic, shape, "Anisotropic edge length");
        PropertyHelper::setDoublePropertyValue(-1, shape, name);
        // Used only for the call that throws; the accepted case below starts with a creation of
        // its own.
        CartesianMeshCreation creation;
        EXPECT_THAT([&] { mesh(creation, 10); },
                    testing::ThrowsMessage<std::runtime_error>(
                        "\"" + std::string(name) +
                        "\" of Geometry/A is -1; it must be 0, which follows the mesh's setting, or above."));
        // Shows that 0 is still accepted, and clears the bad value before the next case, so that
        // the next message can come only from its own setting.
        PropertyHelper::setDoublePropertyValue(0, shape, name);
        CartesianMeshCreation following;
        EXPECT_NEAR(filledVolume(following, *mesh(following, 10), shape), 1, 1e-9) << name;
    }
}

TEST_F(CartesianMesh, ABoundaryDistanceBelowZeroStoredBeforeIsRefusedByItsName)
{
    addShape("Geometry/A", box(0, 0, 0, 1, 1, 1), &vacuum);
    // The first distance applies to all directions at once, the second to one side, so each needs
    // its own state of the switch.
    const std::tuple<bool, const char*, double> cases[] = {{true, "Boundary distance (abs)", -1},
                                                           {false, "Boundary distance at ymax (abs)", -0.25}};
    for (const auto& [allDirections, name, distance] : cases) {
        auto entity = create<EntityMeshCartesian>("Meshes/Cartesian 1");
        entity->createProperties("Materials", 2);
        // The entity is set up by hand instead of through mesh(), because these settings must be
        // in place before the creation takes it over.
        PropertyHelper::setSelectionPropertyValue("Extend absolute", entity.get(), "Background mode");
        PropertyHelper::setBoolPropertyValue(allDirections, entity.get(), "Extend in all directions");
        PropertyHelper::setDoublePropertyValue(distance, entity.get(), name);
        CartesianMeshCreation creation;
        creation.setMeshEntity(entity.release());
        EXPECT_THAT(
            [&] { creation.determineMeshLines(list, 1e22, 10, 10, 2, nullptr); },
            testing::ThrowsMessage<std::runtime_error>("\"" + std::string(name) + "\" of Meshes/Cartesian 1 is " +
                                                       NumberText::toText(distance) + "; it must be at least 0."));
    }
}

TEST_F(CartesianMesh, OverlapsGoToTheHigherPriorityAndTiesToTheFirstShape)
{
    for (const double priority : {0.0, 1.0}) {
        SCOPED_TRACE(priority);
        // The materials and the project stay; only the shapes of the previous case go, and the
        // pointers to them with them.
        shapes.clear();
        list.clear();
        EntityGeometry* low = addShape("Geometry/Low", box(0, 0, 0, 2, 2, 2), &vacuum);
        EntityGeometry* high = addShape("Geometry/High", box(1, 1, 1, 3, 3, 3), &vacuum, priority);
        CartesianMeshCreation creation;
        const auto data = mesh(creation, 10);
        // Both boxes have a volume of 8 and share the cube from 1 to 2, of volume 1. With equal
        // priorities the first shape keeps all 8 and the second gets 7; with a priority of 1 the
        // second gets 8 and the first is left with 7.
        EXPECT_NEAR(filledVolume(creation, *data, low), priority > 0 ? 7 : 8, 1e-9);
        EXPECT_NEAR(filledVolume(creation, *data, high), priority > 0 ? 8 : 7, 1e-9);
    }
}

TEST_F(CartesianMesh, AShapeThatFillsNoCellIsNamedWithTheShapesThatTookIt)
{
    // An inner box of a lower priority than the outer one around it, of an equal one listed after it, and of a
    // higher one, which keeps its cells.
    const std::pair<double, bool> cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& [priority, lost] : cases) {
        SCOPED_TRACE(priority);
        shapes.clear();
        list.clear();
        addShape("Geometry/Outer", box(0, 0, 0, 3, 3, 3), &vacuum, 1);
        EntityGeometry* inner = addShape("Geometry/Inner", box(1, 1, 1, 2, 2, 2), &vacuum, priority);
        // Takes no cell from the inner box, so the warning must not name it.
        addShape("Geometry/Apart", box(4, 0, 0, 5, 1, 1), &vacuum);
        CartesianMeshCreation creation;
        const auto data = mesh(creation, 10);
        if (!lost) {
            // The inner box outranks the outer one here and keeps its whole volume of 1.
            EXPECT_THAT(creation.getLostShapeWarnings(), testing::IsEmpty());
            EXPECT_NEAR(filledVolume(creation, *data, inner), 1, 1e-9);
            continue;
        }
        // Exactly one warning is expected, so neither the outer box nor the one apart may be
        // reported. The (1) after the outer box is its priority.
        EXPECT_THAT(creation.getLostShapeWarnings(),
                    testing::ElementsAre("WARNING: Geometry/Inner fills no cell: every cell inside it belongs to "
                                         "shapes of a higher \"Mesh priority\" with their materials', or of an equal "
                                         "one listed before it, among them Geometry/Outer (1); its own is " +
                                         NumberText::toText(priority) + ", and it is not meshed."));
    }
}

TEST_F(CartesianMesh, SphereConvergesAndACavityStaysEmpty)
{
    // A hollow sphere: radius 2 with a cavity of radius 1.
    BRep_Builder builder;
    TopoDS_Solid hollow;
    builder.MakeSolid(hollow);
    const TopoDS_Shape outer = BRepPrimAPI_MakeSphere(2).Shape();
    const TopoDS_Shape inner = BRepPrimAPI_MakeSphere(1).Shape();
    builder.Add(hollow, TopExp_Explorer(outer, TopAbs_SHELL).Current());
    // The inner shell is reversed so that its outward side faces the cavity, which leaves the
    // material between the two shells.
    builder.Add(hollow, TopExp_Explorer(inner, TopAbs_SHELL).Current().Reversed());
    EntityGeometry* shell = addShape("Geometry/Hollow", hollow, &vacuum);
    const double exact = 4.0 / 3 * pi * (8 - 1);

    // Cells that the surface cuts belong to the shape, so the error falls with the step.
    std::vector<double> errors;
    for (const double steps : {10.0, 20.0, 40.0}) {
        CartesianMeshCreation creation;
        const auto data = mesh(creation, steps);
        // The relative error against 4/3 * pi * (8 - 1), about 29.32.
        errors.push_back(std::abs(filledVolume(creation, *data, shell) - exact) / exact);
        // Away from the surfaces every cell is decided as its centre lies.
        const auto& x = data->getMeshLines(0);
        const auto& y = data->getMeshLines(1);
        const auto& z = data->getMeshLines(2);
        const double step = data->getLargestStepWidth();
        for (size_t k = 0; k + 1 < z.size(); ++k) {
            for (size_t j = 0; j + 1 < y.size(); ++j) {
                for (size_t i = 0; i + 1 < x.size(); ++i) {
                    const double r = std::hypot((x[i] + x[i + 1]) / 2, (y[j] + y[j + 1]) / 2, (z[k] + z[k + 1]) / 2);
                    // A cell that a surface cuts has its centre at most half a cell diagonal away
                    // from it, which is 0.87 of the largest step. The band of 1.5 steps therefore
                    // leaves out every cut cell, and the rest must match exactly.
                    if (std::abs(r - 1) < 1.5 * step || std::abs(r - 2) < 1.5 * step)
                        continue;
                    const bool filled = creation.getCellTable()[i + x.size() * (j + y.size() * k)] == shell;
                    ASSERT_EQ(filled, r > 1 && r < 2) << "cell " << i << " " << j << " " << k << " at radius " << r;
                }
            }
        }
        // The errors need all three step counts; the look into the cavity is made on the finest
        // grid alone.
        if (steps < 40)
            continue;
        // The centre lies in the cavity, more than a step from its surface.
        const size_t i = data->findLowerIndex(0, 0.01), j = data->findLowerIndex(1, 0.01),
                     k = data->findLowerIndex(2, 0.01);
        EXPECT_EQ(creation.getCellTable()[i + data->getNumberLinesX() * (j + data->getNumberLinesY() * k)], nullptr);
    }
    EXPECT_LT(errors[1], errors[0]);
    EXPECT_LT(errors[2], errors[1]);
    // Four times as many steps must at least halve the error, so a decrease by chance is not
    // enough.
    EXPECT_LT(errors[2], errors[0] / 2);
}

TEST_F(CartesianMesh, AThinSheetFillsTheSameCellsInMetresAndMillimetres)
{
    std::vector<size_t> filled;
    // The same geometry in two units. A fixed length used as a tolerance in the filling could
    // treat the sheet of 35e-6 and that of 0.035 differently, which would show in the counts.
    for (const double scale : {1.0, 1000.0}) {
        shapes.clear();
        list.clear();
        // 35 micrometres thick, above a block whose region the rays must not flood.
        EntityGeometry* sheet =
            addShape("Geometry/Sheet", box(0, 0, 0.5 * scale, scale, scale, (0.5 + 35e-6) * scale), &vacuum);
        addShape("Geometry/Frame", box(0, 0, 0, scale, scale, 0.2 * scale), &vacuum);
        CartesianMeshCreation creation;
        const auto data = mesh(creation, 20);
        filled.push_back(0);
        // Counts over the whole table; a comparison adds 1 for each cell of the sheet.
        for (const EntityGeometry* owner : creation.getCellTable())
            filled.back() += owner == sheet;
        // At most two layers of cells hold the sheet.
        EXPECT_LE(filled.back(), 2 * (data->getNumberLinesX() - 1) * (data->getNumberLinesY() - 1));
    }
    EXPECT_EQ(filled[0], filled[1]);
}

TEST_F(CartesianMesh, LayeredMaterialsAverageAndAConductorClosesItsEdges)
{
    CartesianMeshMaterial lower, upper, conductor;
    lower.permittivity = 1;
    lower.permeability = 1;
    upper.permittivity = 4;
    upper.permeability = 3;
    upper.conductivity = 2;
    conductor.isPEC = true;
    conductor.conductivity = 5; // kept from before the material became a perfect conductor
    addShape("Geometry/Lower", box(0, 0, 0, 2, 2, 1), &lower);
    addShape("Geometry/Upper", box(0, 0, 1, 2, 2, 3), &upper);
    // Overlaps the upper layer from 2 to 3 and takes its cells there by the priority of 1. It
    // stays away from the plane at z = 1, where the means are checked.
    addShape("Geometry/Wire", box(0.8, 0.8, 2, 1.2, 1.2, 3), &conductor, 1);
    CartesianMeshCreation creation;
    const auto data = mesh(creation, 10, false, 100);

    // `count` is the length of one component block, so the value of axis d at a node lies at d *
    // count + index.
    const size_t nx = data->getNumberLinesX(), ny = data->getNumberLinesY(), count = data->getNumberCells();
    std::vector<double> eps, mu, ds, sigma;
    creation.getMatrix(4)->getValues(eps);
    creation.getMatrix(5)->getValues(mu);
    creation.getMatrix(0)->getValues(ds);
    creation.getMatrix(6)->getValues(sigma);
    const auto& z = data->getMeshLines(2);
    const size_t k = data->findUpperIndex(2, 1.0);
    // The means below hold only if a line lies exactly between the layers, so the test stops here
    // otherwise.
    ASSERT_DOUBLE_EQ(z[k], 1.0);
    const double below = z[k] - z[k - 1], above = z[k + 1] - z[k];
    // An x edge in the plane between the layers, away from the wire.
    const size_t edge = 1 + nx * (1 + ny * k);
    // Both cells of a layer have the same material, so the widths along y cancel and only the
    // heights of the layers weigh in.
    EXPECT_NEAR(eps[edge], (below * 1 + above * 4) / (below + above), 1e-12);
    // The lower layer has no conductivity but keeps its share of the area, which is why the full
    // height stands below the line.
    EXPECT_NEAR(sigma[edge], (above * 2) / (below + above), 1e-12);
    // A z face there: the harmonic mean.
    EXPECT_NEAR(mu[2 * count + edge], (below + above) / (below / 1 + above / 3), 1e-12);

    // Inside the wire every edge is closed, and adds no conductivity of its own; in the lower layer none is closed.
    const size_t wi = data->findLowerIndex(0, 1.0), wj = data->findLowerIndex(1, 1.0),
                 wk = data->findLowerIndex(2, 2.5);
    const size_t inWire = wi + nx * (wj + ny * wk);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(ds[d * count + inWire], 0) << d;
        // An edge at the wire's surface may still touch cells of the upper layer, each with a
        // conductivity of 2. The conductor adds 0 and not its 5, so the mean cannot exceed 2.
        EXPECT_LE(sigma[d * count + inWire], upper.conductivity) << d;
        // One layer of nodes below the plane, and so within the lower material.
        EXPECT_EQ(ds[d * count + edge - nx * ny], 1) << d;
    }
}

TEST_F(CartesianMesh, StepsFollowTheWavelengthInEachMaterial)
{
    // 10 GHz with 15 steps per wavelength in millimetres: about 2 mm in vacuum and 1 mm at a permittivity of 4.
    CartesianMeshMaterial dielectric;
    dielectric.permittivity = 4;
    addShape("Geometry/Air", box(0, 0, 0, 40, 40, 40), &vacuum);
    addShape("Geometry/Dielectric", box(10, 10, 10, 20, 20, 20), &dielectric, 1);
    auto entity = create<EntityMeshCartesian>("Meshes/Cartesian 1");
    entity->createProperties("Materials", 2);
    CartesianMeshCreation creation;
    creation.setMeshEntity(entity.release());
    const ProblemTypeElectromagneticHF problem(10e9, 15, 1e-3);
    // Only the lines are needed, so the volume is not filled. The problem passed here brings in
    // the limit by wavelength; the other tests pass null.
    const auto data = creation.determineMeshLines(list, 1e22, 10, 10, 2, &problem);
    for (int axis = 0; axis < 3; ++axis) {
        const auto& lines = data->getMeshLines(axis);
        for (size_t index = 0; index + 1 < lines.size(); ++index) {
            const double middle = (lines[index] + lines[index + 1]) / 2;
            // A line runs through the whole grid, so on each axis the range from 10 to 20 needs
            // the finer step everywhere. The limits lie just above 0.9993 and 1.9986.
            const double limit = middle > 10 && middle < 20 ? 1.001 : 2.001;
            EXPECT_LT(lines[index + 1] - lines[index], limit) << axis << " at " << lines[index];
        }
    }
}

TEST_F(CartesianMesh, ConformalNodesLieOnTheSurface)
{
    addShape("Geometry/Ball", BRepPrimAPI_MakeSphere(1).Shape(), &vacuum);
    CartesianMeshCreation creation;
    const auto data = mesh(creation, 20, true);
    // The conformal way makes no matrices.
    EXPECT_EQ(creation.getMatrix(0), nullptr);
    const EntityMeshCartesianNodes* nodes = data->getMeshNodes();
    // Keeps the test from passing with few or no nodes, where the loop would prove nothing.
    ASSERT_GT(nodes->getNumberOfNodes(), 100u);
    double worst = 0;
    for (size_t index = 0; index < nodes->getNumberOfNodes(); ++index) {
        const double radius =
            std::hypot(nodes->getNodeCoordX(index), nodes->getNodeCoordY(index), nodes->getNodeCoordZ(index));
        worst = std::max(worst, std::abs(radius - 1));
    }
    // Nodes are moved onto flat facets, which run slightly inside the true sphere, so the radius
    // is met only within a tolerance. A node left at its place in the grid would usually miss it
    // by far more.
    EXPECT_LT(worst, 0.01);
}

} // namespace bv::orthogrid::test
