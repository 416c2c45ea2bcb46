/*
 * Checks volume meshing with gmsh from end to end: solids are built with OpenCASCADE, meshed
 * through the service's own steps, and the result is measured against known geometry. The fixture
 * owns one gmsh session and the helper objects of a run. Its surface stage prepares and imports
 * the shapes, groups them and sets their sizes, and its volume stage fills the surface mesh with
 * tetrahedra, so a test can step in between the two. Most checks then read gmsh's current model,
 * either as volumes summed per shape or as edge lengths by distance. Tests that mesh several times
 * must restart gmsh and replace the helpers that hold data of the previous model.
 */
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVModelEntities/Geometry/BoundingBox.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "VolumeMesherService/Application/Application.h"
#include "VolumeMesherService/Entities/FaceAnnotationMap.h"
#include "VolumeMesherService/Gmsh/Gmsh.h"
#include "VolumeMesherService/Gmsh/GmshLogMonitor.h"
#include "VolumeMesherService/Gmsh/GmshMeshRefinement.h"
#include "VolumeMesherService/Gmsh/GmshShapeMap.h"
#include "VolumeMesherService/Gmsh/MeshingProcess.h"
#include "VolumeMesherService/Pipeline/ElementEstimate.h"
#include "VolumeMesherService/Pipeline/MeshMaterialMap.h"
#include "VolumeMesherService/Pipeline/TetMeshSettings.h"
#include "VolumeMesherService/Pipeline/WorkingFolder.h"
#include "VolumeMesherService/Proximity/ProximityMeshing.h"
#include "VolumeMesherService/Shapes/MeshShapePreparation.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <TopExp_Explorer.hxx>
#include <gmock/gmock.h>
#include <gp_Pnt.hxx>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>

namespace bv::tetMesher {
namespace {

using testing::HasSubstr;

constexpr char meshName[] = "Meshes/Tet 1";

// The edge length of 1e22 is far beyond any shape here, so the eight steps along the diagonal
// decide the global size. A 10 x 10 x 10 box has a diagonal of 17.3 and so gets edges of about
// 2.2. Tests change single settings on their own copy.
TetMeshSettings coarseSettings()
{
    TetMeshSettings settings;
    settings.algorithm2D = 6;
    settings.algorithm3D = 1;
    settings.maxEdgeLength = 1e22;
    settings.stepsAlongDiagonal = 8;
    settings.useMeshPriorities = true;
    settings.mergeShapes = true;
    settings.storeGeometry = false;
    settings.stepsOnSphereCircumference = 20;
    return settings;
}

// Builds a shape as the preparation expects it: a name below "Geometry/", a solid, a priority and
// a colour. The default priority of 0 makes shapes equal, which is allowed only while they don't
// overlap.
std::unique_ptr<EntityGeometry> makeShape(const std::string& name, const TopoDS_Shape& shape, double priority = 0)
{
    auto entity = std::make_unique<EntityGeometry>(0, nullptr, nullptr, nullptr);
    entity->setName("Geometry/" + name);
    entity->setBrep(shape);
    EntityPropertiesDouble::createProperty("Mesh", "Mesh priority", priority, "", entity->getProperties());
    EntityPropertiesColor::createProperty("Appearance", "Color", {200, 100, 50}, "", entity->getProperties());
    return entity;
}

// The last three arguments are edge lengths, not a second corner: box(5, 0, 0, 10, 10, 10) reaches
// from x = 5 to x = 15.
TopoDS_Shape box(double x, double y, double z, double dx, double dy, double dz)
{
    return BRepPrimAPI_MakeBox(gp_Pnt(x, y, z), dx, dy, dz).Shape();
}

/// The signed volume of a tetrahedron is one sixth of the triple product of its edges from the first corner.
double tetVolume(const double* a, const double* b, const double* c, const double* d)
{
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const double w[3] = {d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    // The sign depends on the order of the corners, so callers that want a size take the absolute
    // value. For corners at the origin and at 1 on each axis the triple product is 1 and the
    // result 1/6.
    return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
            u[2] * (v[0] * w[1] - v[1] * w[0])) /
           6;
}

/// Runs the gmsh steps of a mesh run on the shapes, and keeps gmsh's model for the checks.
class GmshModel : public testing::Test {
protected:
    // The member objects exist before this body runs, so none of their constructors can count on
    // an initialised gmsh.
    GmshModel() : m_application(&Application::instance()), m_mesh(0, nullptr, nullptr, nullptr)
    {
        m_mesh.setName(meshName);
        gmsh::initialize();
    }
    // The body of a destructor runs before the members are destroyed, so gmsh is already finalized
    // when the helper objects go.
    ~GmshModel() override { gmsh::finalize(); }

    // Runs the steps up to the surface mesh. The order matters: sizes come first because the
    // preparation takes them, entities must be in the model before groups and refinements refer to
    // them, and the size fields must stand before the surfaces are meshed.
    void meshSurfaces(std::list<std::unique_ptr<EntityGeometry>>& shapes, const TetMeshSettings& settings)
    {
        std::list<EntityGeometry*> inputs;
        for (const auto& shape : shapes)
            inputs.push_back(shape.get());
        m_refinement.computeGlobalSizes(GeometryOperations::getBoundingBox(inputs), settings);
        gmsh::addModel("model");
        gmsh::setNumber("Mesh.Algorithm", settings.algorithm2D);
        gmsh::setNumber("Mesh.Algorithm3D", settings.algorithm3D);
        // Keeps gmsh from carrying the sizes on the boundary into the interior by itself. The
        // sizes inside come from the fields that are added below and in the volume stage.
        gmsh::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
        gmsh::setNumber("Mesh.MinimumCircleNodes", 3);
        m_preparation.prepareShapes(meshName, inputs, settings, m_refinement, m_materials);
        // From here on the loops go over the prepared shapes, not the inputs. The two can differ:
        // a shape may have lost its whole volume, and a background sphere may have been added.
        for (EntityGeometry* shape : m_preparation.getMeshShapes()) {
            // The sizes are collected from the faces of the solid before import, when gmsh has no
            // tags for them yet. The assignment after the import ties them to the new tags, so
            // collecting, importing and assigning must stay together for each shape.
            m_refinement.collectFaceCurvatureSizes(*shape, shape->getBrep(), settings);
            const gmsh::DimTags imported = gmsh::importShape(shape->getBrep());
            m_refinement.assignFaceCurvatureSizes(imported);
            m_shapes.registerShape(*shape, imported);
        }
        // Entities made in gmsh's OpenCASCADE kernel join the model only on synchronizing. Groups
        // and refinements below work with the entities of the model, so they can't move above this
        // call.
        gmsh::synchronize();
        m_shapes.createPhysicalGroups(m_mesh, m_preparation.getMeshShapes(), m_annotations);
        for (EntityGeometry* shape : m_preparation.getMeshShapes())
            m_refinement.addShapeRefinement(*shape, m_shapes);
        m_refinement.addCurvatureRefinements();
        m_refinement.parseRefinementList(settings.maxEdgeLengthForRefinements, settings.refinementList);
        // Points in the refinement list replace the surface algorithm set from the settings above.
        // This can be known only after the list is parsed, and must happen before the surfaces are
        // generated.
        if (!m_refinement.getPointRefinements().empty())
            gmsh::setNumber("Mesh.Algorithm", 1);
        m_refinement.addSurfaceRefinementFields(settings.maxEdgeLengthForRefinements, settings.pointRefinementRadius);
        gmsh::generate(2);
    }

    void mesh(std::list<std::unique_ptr<EntityGeometry>>& shapes, const TetMeshSettings& settings)
    {
        meshSurfaces(shapes, settings);
        meshVolumes(settings);
    }

    // Needs the surface mesh of the first stage. Its fields are added only now, so they shape the
    // tetrahedra but not the surface triangles that already exist.
    void meshVolumes(const TetMeshSettings& settings)
    {
        m_refinement.addRefinementFields(settings.distanceBasedRefinement, settings.maxEdgeLengthForRefinements,
                                         settings.pointRefinementRadius);
        gmsh::generate(3);
    }

    /// The sum of the tetrahedra of each mesh shape, by its name below the mesh's geometry.
    std::map<std::string, double> volumes()
    {
        // The map below points into this object's coordinates, so the object has to live as long
        // as the map is used.
        const gmsh::Nodes nodes = gmsh::getNodes();
        // Node tags may have gaps and come in any order, so coordinates are looked up by tag and
        // not by position.
        std::map<size_t, const double*> coordinates;
        for (size_t i = 0; i < nodes.tags.size(); ++i)
            coordinates[nodes.tags[i]] = &nodes.coordinates[3 * i];
        std::map<std::string, double> sums;
        // Mesh shapes are named like "Meshes/Tet 1/Geometry/A"; cutting off this prefix leaves "A"
        // as the key. Every mesh shape's name must start with it.
        const std::string prefix = std::string(meshName) + "/Geometry/";
        for (EntityGeometry* shape : m_preparation.getMeshShapes()) {
            // Taking the reference creates the entry with 0, so a mesh shape without any
            // tetrahedra still appears in the result instead of being absent.
            double& sum = sums[shape->getName().substr(prefix.size())];
            for (const auto& [dimension, tag] : m_shapes.getDimTags(*shape)) {
                if (dimension != 3)
                    continue;
                for (const gmsh::ElementBlock& block : gmsh::getElements(3, tag)) {
                    const int n = gmsh::getNodesPerElement(block.type);
                    for (size_t e = 0; e < block.tags.size(); ++e) {
                        // Nodes of all elements lie in one row, n for each element. With ten-node
                        // tetrahedra, element 2 starts at index 20. The corners come first, so the
                        // first four nodes suffice for every order, and the sum is that of the
                        // straight-sided tetrahedra.
                        const size_t* q = &block.nodes[e * n];
                        // The absolute value makes the sum independent of the corner order. It
                        // also means that an inverted tetrahedron adds to the sum instead of
                        // cancelling, so a folded mesh shows up as too much volume.
                        sum += std::abs(
                            tetVolume(coordinates[q[0]], coordinates[q[1]], coordinates[q[2]], coordinates[q[3]]));
                    }
                }
            }
        }
        return sums;
    }

    /// The entity tags of the physical group of that name.
    static std::set<int> group(int dimension, const std::string& name)
    {
        std::set<int> members;
        for (const auto& [entityDimension, tag] : gmsh::getEntities(dimension)) {
            // An entity can be in several groups at once, as the face between two touching bodies
            // is, so all of its groups are compared and not just the first.
            for (int physical : gmsh::getPhysicalGroupsForEntity(dimension, tag))
                if (gmsh::getPhysicalName(dimension, physical) == name)
                    members.insert(tag);
        }
        return members;
    }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // the helpers below take this pointer in their initialisers.
    Application* m_application;
    EntityMeshTet m_mesh;
    GmshMeshRefinement m_refinement{m_application};
    MeshShapePreparation m_preparation{m_application};
    MeshMaterialMap m_materials{m_application};
    FaceAnnotationMap m_annotations{m_application};
    GmshShapeMap m_shapes{m_application};
};

TEST_F(GmshModel, TouchingBoxesKeepTheirExactVolumesInAnyUnit)
{
    // The second pass is the same model in thousandths, with volumes of 1e-6 instead of 1000. The
    // tolerances scale with the cube of the unit, so they stay relative and an error can't hide
    // behind small numbers.
    for (const double unit : {1.0, 1e-3}) {
        SCOPED_TRACE(unit);
        // The fixture has already initialised gmsh, so each pass, the first included, ends that
        // session and starts an empty one.
        gmsh::finalize();
        gmsh::initialize();
        // The registered tags belong to the model that has just been finalized and would be wrong
        // for the next one.
        m_shapes = GmshShapeMap(m_application);
        // Destroying the object and constructing it again in the same storage gives a fresh state
        // without assignment. The two lines belong together, because the fixture destroys the
        // member once more at the end.
        m_preparation.~MeshShapePreparation();
        new (&m_preparation) MeshShapePreparation(m_application);

        std::list<std::unique_ptr<EntityGeometry>> shapes;
        shapes.push_back(makeShape("A", box(0, 0, 0, 10 * unit, 10 * unit, 10 * unit)));
        // 20 x 10 x 5 gives the same 1000 as the cube. The box covers only the lower half of the
        // cube's side at x = 10, so that side has to be split for the two bodies to share a face.
        shapes.push_back(makeShape("B", box(10 * unit, 0, 0, 20 * unit, 10 * unit, 5 * unit)));
        mesh(shapes, coarseSettings());

        const std::map<std::string, double> sums = volumes();
        const double cube = std::pow(unit, 3);
        EXPECT_NEAR(sums.at("A"), 1000 * cube, 1e-9 * 1000 * cube);
        EXPECT_NEAR(sums.at("B"), 1000 * cube, 1e-9 * 1000 * cube);

        // The face between the boxes belongs to both surface groups, and not to the outer boundary.
        const std::set<int> a = group(2, "#A");
        const std::set<int> b = group(2, "#B");
        std::vector<int> shared;
        // The algorithm needs sorted input, which a std::set gives.
        std::ranges::set_intersection(a, b, std::back_inserter(shared));
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_FALSE(group(2, "$BOUNDARY").contains(shared.front()));
        // The shared face is counted once in each group and is not part of the boundary, hence
        // minus 2. The cube has 7 faces after its side is split and the other box 6, which leaves
        // 11 outer faces.
        EXPECT_EQ(group(2, "$BOUNDARY").size(), a.size() + b.size() - 2);
        // A name with "*" stands for the group of the body's volume, as "#" does for its surfaces.
        // One member means that the body was not left in pieces.
        EXPECT_EQ(group(3, "*A").size(), 1u);
    }
}

TEST_F(GmshModel, HigherPriorityKeepsTheCommonVolume)
{
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Low", box(0, 0, 0, 10, 10, 10), 1));
    // The boxes share the range from x = 5 to 10, a volume of 500. The higher priority keeps its
    // full 1000, and the lower one is left with 500.
    shapes.push_back(makeShape("High", box(5, 0, 0, 10, 10, 10), 2));
    mesh(shapes, coarseSettings());

    const std::map<std::string, double> sums = volumes();
    // The pieces of the lower shape are fused back into one, which takes the source name again.
    ASSERT_EQ(sums.size(), 2u);
    EXPECT_NEAR(sums.at("High"), 1000, 1e-6);
    EXPECT_NEAR(sums.at("Low"), 500, 1e-6);
    EXPECT_THAT(m_preparation.getLostShapeWarnings(), testing::IsEmpty());
}

TEST_F(GmshModel, AShapeThatLosesItsWholeVolumeIsNamedWithTheShapesThatTookIt)
{
    // A gap between two bodies of higher priority, and a body inside one of higher priority.
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Outer", box(0, 0, 0, 10, 10, 10), 5));
    // The gap spans 2 to 8 on each axis. Its core from 4 to 6 goes to the inner box with priority
    // 7 and the rest to the outer one with 5, so nothing is left for its own 2.
    shapes.push_back(makeShape("Gap", box(2, 2, 2, 6, 6, 6), 2));
    shapes.push_back(makeShape("Inner", box(4, 4, 4, 2, 2, 2), 7));
    shapes.push_back(makeShape("Other", box(20, 0, 0, 4, 4, 4), 1));
    shapes.push_back(makeShape("Within", box(21, 1, 1, 1, 1, 1), 0.5));
    mesh(shapes, coarseSettings());

    // Pins the exact text and order of the warnings. Several takers are listed with their
    // priorities in brackets, the inner box first although it was added after the outer one; a
    // single taker gets the other wording.
    EXPECT_THAT(m_preparation.getLostShapeWarnings(),
                testing::ElementsAre("WARNING: Geometry/Gap lies wholly inside Geometry/Inner (7) and Geometry/Outer "
                                     "(5), whose priorities with their materials' are higher than its own (2), and is "
                                     "not meshed.",
                                     "WARNING: Geometry/Within lies wholly inside Geometry/Other, whose priority with "
                                     "its material's (1) is higher than its own (0.5), and is not meshed."));
    const std::map<std::string, double> sums = volumes();
    // A map is visited in the order of its keys, so the names are expected alphabetically. The
    // exact list also proves that neither lost shape left an empty entry behind.
    EXPECT_THAT(sums, testing::ElementsAre(testing::Key("Inner"), testing::Key("Other"), testing::Key("Outer")));
    // Only the inner box, 2 x 2 x 2, is missing from the outer one. The volume of the gap has gone
    // back to it.
    EXPECT_NEAR(sums.at("Outer"), 1000 - 8, 1e-6);
}

TEST_F(GmshModel, EqualPrioritiesLeaveTheOverlapAsAnError)
{
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("One", box(0, 0, 0, 10, 10, 10)));
    shapes.push_back(makeShape("Two", box(5, 0, 0, 10, 10, 10)));
    try {
        mesh(shapes, coarseSettings());
        // FAIL records the failure and returns from the test; it throws nothing that the handler
        // below could take for the expected error.
        FAIL() << "the overlap was accepted";
    } catch (const std::string& error) {
        // The overlap arrives as a thrown std::string, not as a std::exception. The pieces in its
        // text carry the shape's name and a number behind it.
        EXPECT_THAT(error, HasSubstr("ERROR: Unresolved shape overlaps detected: \n"));
        // The common part is 5 x 10 x 10.
        EXPECT_THAT(error,
                    HasSubstr("Meshes/Tet 1/Geometry/One/2, Meshes/Tet 1/Geometry/Two/1 (overlap volume 500)\n"));
    }
}

TEST_F(GmshModel, SphereVolumeConvergesWithStepsPerCircle)
{
    const double radius = 3;
    const double exact = 4.0 / 3.0 * std::numbers::pi * radius * radius * radius;
    // Starting with the whole volume gives the first pass a bound too: with 6 steps the error must
    // be below 40 percent of the ball.
    double previous = exact;
    for (const int steps : {6, 12, 24}) {
        gmsh::finalize();
        gmsh::initialize();
        m_shapes = GmshShapeMap(m_application);
        // Refinements add up over calls, so without a new object the sizes of a pass with fewer
        // steps would still be there in the next one.
        m_refinement = GmshMeshRefinement(m_application);
        m_preparation.~MeshShapePreparation();
        new (&m_preparation) MeshShapePreparation(m_application);

        TetMeshSettings settings = coarseSettings();
        settings.curvatureRefinement = true;
        settings.stepsPerCircle = steps;
        // Makes the global size so coarse that the curvature decides. The ball's box has a
        // diagonal of about 10.4, which gives edges of 5.2, while even 6 steps on its
        // circumference of 18.8 ask for 3.1.
        settings.stepsAlongDiagonal = 2;
        std::list<std::unique_ptr<EntityGeometry>> shapes;
        shapes.push_back(makeShape("Ball", BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), radius).Shape()));
        try {
            mesh(shapes, settings);
        } catch (const std::string& text) {
            // The meshing steps throw plain strings, which the test framework would report only as
            // an unknown exception. Catching them here keeps their text.
            FAIL() << text;
        }
        const double error = exact - volumes().at("Ball");
        // The corners of the mesh lie on the sphere, so the flat facets cut off volume and the
        // mesh is always smaller than the ball.
        EXPECT_GT(error, 0) << steps;
        // Second order: doubling the steps divides the error by nearly four.
        EXPECT_LT(error, 0.4 * previous) << steps;
        previous = error;
    }
    // Holds the error of the last pass, with 24 steps. The bounds in the loop alone would allow
    // 0.4 x 0.4 x 0.4 = 6.4 percent here, so this one is stricter.
    EXPECT_LT(previous / exact, 0.03);
}

TEST_F(GmshModel, TheEstimateCountsAtLeastWhatGmshMakesAndAtMostTwiceAsMuch)
{
    // The size of a curved face or a listed surface grades into the volume beside it, which then holds most of the
    // elements: 5000 steps per circle on a ball were once counted as its triangles only, a fifth of what gmsh makes.
    struct Case {
        const char* name;
        bool ball;
        int steps;
        double maxEdgeLength;
        // In the form of the refinement list: "1" names face 1, and an empty text refines nothing.
        const char* refinements;
        bool distanceBased;
    };
    // Two pairs differ in a single input. The balls with 60 steps differ only in the
    // distance-based grading, and the cubes only in the listed face, which gets edges ten times
    // shorter than the rest.
    const Case cases[] = {
        {"ball, 20 steps", true, 20, 1, "", true},   {"ball, 60 steps", true, 60, 1, "", true},
        {"ball, 120 steps", true, 120, 1, "", true}, {"ball, sizes from its face", true, 60, 1, "", false},
        {"cube, edge 0.2", false, 6, 0.2, "", true}, {"cube, a face at 0.02", false, 6, 0.2, "1", true},
    };
    for (const Case& next : cases) {
        SCOPED_TRACE(next.name);
        gmsh::finalize();
        gmsh::initialize();
        m_shapes = GmshShapeMap(m_application);
        m_refinement = GmshMeshRefinement(m_application);
        m_preparation.~MeshShapePreparation();
        new (&m_preparation) MeshShapePreparation(m_application);

        TetMeshSettings settings = coarseSettings();
        settings.maxEdgeLength = next.maxEdgeLength;
        settings.stepsAlongDiagonal = 0;
        settings.curvatureRefinement = true;
        settings.stepsPerCircle = next.steps;
        settings.distanceBasedRefinement = next.distanceBased;
        settings.refinementList = next.refinements;
        settings.maxEdgeLengthForRefinements = 0.02;
        std::list<std::unique_ptr<EntityGeometry>> shapes;
        shapes.push_back(
            makeShape("Body", next.ball ? BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 1).Shape() : box(0, 0, 0, 1, 1, 1)));
        mesh(shapes, settings);
        double made = 0;
        // The count includes triangles as well as tetrahedra, as the estimate does. A tag of -1
        // takes the elements of all entities of the dimension.
        for (const int dimension : {2, 3})
            for (const gmsh::ElementBlock& block : gmsh::getElements(dimension, -1))
                made += double(block.tags.size());

        ElementEstimate estimate(meshName);
        for (EntityGeometry* shape : m_preparation.getMeshShapes()) {
            // The estimate reads the sizes of the faces from the refinement object, so they are
            // collected for each shape directly before it is added.
            m_refinement.collectFaceCurvatureSizes(*shape, shape->getBrep(), settings);
            estimate.addShape(*shape, shape->getBrep(), "Geometry/Body", m_refinement, settings);
        }
        estimate.addRefinementList(m_refinement, settings);
        // Guards against a mesh so small that the two bounds below would say little.
        EXPECT_GT(made, 500);
        // The bounds are one-sided on purpose: the estimate may exceed the real count by up to a
        // factor of two, but must not fall below it.
        EXPECT_GE(estimate.getTotal(), made);
        EXPECT_LE(estimate.getTotal(), 2 * made);
        std::cout << next.name << ": gmsh " << made << ", estimate " << estimate.getTotal() << "\n";
    }
}

TEST_F(GmshModel, BackgroundSphereFillsTheSpaceAroundTheShapes)
{
    TetMeshSettings settings = coarseSettings();
    settings.boundingSphereRadius = 2;
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Core", box(-1, -1, -1, 2, 2, 2)));
    mesh(shapes, settings);

    const std::map<std::string, double> sums = volumes();
    // The setting of 2 multiplies half the diagonal of the shapes' box, so the sphere's radius
    // equals the whole diagonal: sqrt(12), about 3.46, for a cube of edge 2.
    const double diagonal = std::sqrt(12.0);
    const double sphere = 4.0 / 3.0 * std::numbers::pi * std::pow(diagonal, 3);
    EXPECT_NEAR(sums.at("Core"), 8, 1e-9);
    // The facetted sphere lies inside the true one; the inner box is cut out of it exactly.
    EXPECT_LT(sums.at("Background"), sphere - 8);
    // The true sphere holds about 174.1, or 166.1 without the cube. The facets of the coarse mesh
    // may cost up to a tenth of that, so at least 149.5 must remain.
    EXPECT_GT(sums.at("Background"), 0.9 * (sphere - 8));
    EXPECT_TRUE(GmshShapeMap::isBackground("/Background"));
    EXPECT_FALSE(group(2, "#Background").empty());
}

TEST_F(GmshModel, ABodysOwnLengthBelowZeroStoredBeforeIsRefusedByItsName)
{
    // A body stored before its lengths had their range; 0 follows the mesh's setting.
    const std::unique_ptr<EntityGeometry> shape = makeShape("Ball", BRepPrimAPI_MakeSphere(1).Shape());
    EntityPropertiesDouble::createProperty("Mesh", "Maximum edge length", -1, "", shape->getProperties());
    // With "Local setting" chosen the shape's own refinement values count, so its negative
    // deviation is looked at instead of the mesh's setting.
    EntityPropertiesSelection::createProperty("Mesh", "Mesh refinement", {"Global setting", "Local setting"},
                                              "Local setting", "", shape->getProperties());
    EntityPropertiesBoolean::createProperty("Mesh refinement", "Curvature refinement", true, "",
                                            shape->getProperties());
    EntityPropertiesDouble::createProperty("Mesh refinement", "Maximum deviation of mesh from shape", -0.5, "",
                                           shape->getProperties());
    try {
        m_refinement.getShapeSize(*shape);
        // ADD_FAILURE lets the test go on, so the second refusal is checked even when the first
        // one is missing.
        ADD_FAILURE() << "a length of -1 was taken";
    } catch (const std::string& text) {
        EXPECT_EQ(text, "ERROR: \"Maximum edge length\" of Geometry/Ball is -1; it must be 0, which follows "
                        "the mesh's setting, or above.\n");
    }
    try {
        m_refinement.collectFaceCurvatureSizes(*shape, shape->getBrep(), coarseSettings());
        ADD_FAILURE() << "a deviation of -0.5 was taken";
    } catch (const std::string& text) {
        EXPECT_THAT(text, HasSubstr("\"Maximum deviation of mesh from shape\" of Geometry/Ball is -0.5;"));
    }
    // The border of the allowed range: 0 is accepted, and the result then says that the size is
    // not the shape's own.
    shape->getProperties().require<EntityPropertiesDouble>("Maximum edge length").setValue(0);
    EXPECT_FALSE(m_refinement.getShapeSize(*shape).isShapes);
}

TEST_F(GmshModel, EveryOfferedElementOrderMeshesABallInItsBackgroundSphere)
{
    TetMeshSettings settings = coarseSettings();
    settings.boundingSphereRadius = 3;
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Ball", BRepPrimAPI_MakeSphere(gp_Pnt(0.5, -1, 2), 1).Shape()));
    // The surfaces are meshed only once. Each order below generates the volume on this same model,
    // which is what makes the volumes comparable.
    meshSurfaces(shapes, settings);
    // Tetrahedra of four, ten and twenty nodes; the curved higher-order nodes lie on the spheres' surfaces.
    const std::pair<int, int> typeOfOrder[] = {{1, 4}, {2, 11}, {3, 29}};
    double linearVolume = 0;
    for (const auto& [order, type] : typeOfOrder) {
        try {
            gmsh::generate(3, order);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "order " << order << ": " << error.what();
            // Goes on with the next order, so that one failing order doesn't hide the others.
            continue;
        }
        for (const gmsh::ElementBlock& block : gmsh::getElements(3, -1))
            EXPECT_EQ(block.type, type) << order;
        // Raising the order keeps the corners: the straight-sided volume is that of the first order mesh.
        const double volume = volumes().at("Ball");
        // The first order has to stay first in the list, since it sets the volume that the higher
        // orders are compared with.
        if (order == 1)
            linearVolume = volume;
        EXPECT_NEAR(volume, linearVolume, 1e-12) << order;

        const gmsh::Nodes nodes = gmsh::getNodes();
        std::map<size_t, const double*> coordinates;
        for (size_t i = 0; i < nodes.tags.size(); ++i)
            coordinates[nodes.tags[i]] = &nodes.coordinates[3 * i];
        double worst = 0;
        for (const gmsh::ElementBlock& block : gmsh::getElements(2, -1)) {
            for (const size_t node : block.nodes) {
                const double* p = coordinates[node];
                const double r = std::hypot(p[0] - 0.5, p[1] + 1, p[2] - 2);
                // Separates the two spheres by distance from the ball's centre at (0.5, -1, 2).
                // The ball's nodes lie at 1, while the background sphere has a radius of about
                // 5.2, three times half the diagonal of the ball's box.
                if (r < 2)
                    worst = std::max(worst, std::abs(r - 1));
            }
        }
        EXPECT_LT(worst, 1e-6) << "order " << order << ": a node of the ball's surface lies off the sphere";
    }
}

/// The mean length of the surface triangles' edges whose midpoints lie within, and beyond, the distance of a point.
std::pair<double, double> meanEdgeLengths(const std::array<double, 3>& point, double distance)
{
    const gmsh::Nodes nodes = gmsh::getNodes();
    std::map<size_t, const double*> coordinates;
    for (size_t i = 0; i < nodes.tags.size(); ++i)
        coordinates[nodes.tags[i]] = &nodes.coordinates[3 * i];
    double sums[2] = {0, 0};
    int counts[2] = {0, 0};
    for (const auto& [dimension, surface] : gmsh::getEntities(2)) {
        for (const gmsh::ElementBlock& block : gmsh::getElements(2, surface)) {
            // Steps by three nodes, so this holds for first order triangles only. An edge between
            // two triangles is visited from both sides and counts twice in the mean.
            for (size_t e = 0; e + 2 < block.nodes.size(); e += 3) {
                for (int k = 0; k < 3; ++k) {
                    const double* a = coordinates[block.nodes[e + k]];
                    // The remainder closes the triangle: corners 0-1, 1-2 and 2-0.
                    const double* b = coordinates[block.nodes[e + (k + 1) % 3]];
                    double length = 0, away = 0;
                    for (int c = 0; c < 3; ++c) {
                        length += (a[c] - b[c]) * (a[c] - b[c]);
                        away += ((a[c] + b[c]) / 2 - point[c]) * ((a[c] + b[c]) / 2 - point[c]);
                    }
                    // Index 0 collects the edges within the distance and index 1 those beyond it.
                    const int beyond = std::sqrt(away) > distance ? 1 : 0;
                    sums[beyond] += std::sqrt(length);
                    ++counts[beyond];
                }
            }
        }
    }
    // If one side has no edges, its mean is 0 / 0, which is not a number. Comparisons with that
    // are false, so a test that relies on the mean fails instead of passing by chance.
    return {sums[0] / counts[0], sums[1] / counts[1]};
}

TEST_F(GmshModel, PointRefinementShortensTheEdgesAroundThePoint)
{
    TetMeshSettings settings = coarseSettings();
    // The point is the middle of the cube's top face, so the refinement shows in the surface
    // triangles that are measured.
    settings.refinementList = "(5, 5, 10)";
    settings.maxEdgeLengthForRefinements = 0.25;
    settings.pointRefinementRadius = 1.5;
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Plate", box(0, 0, 0, 10, 10, 10)));
    mesh(shapes, settings);

    ASSERT_EQ(m_refinement.getPointRefinements().size(), 1u);
    // Measures within 1.0 of the point, inside the refinement radius of 1.5, so that the near
    // edges lie where the short length of 0.25 is asked for. The global size is about 2.2, which
    // leaves room for the factor of four.
    const auto [near, far] = meanEdgeLengths({5, 5, 10}, 1.0);
    EXPECT_LT(near, 0.4);
    EXPECT_GT(far, 4 * near);
    EXPECT_NEAR(volumes().at("Plate"), 1000, 1e-9);
}

/// The mean length of the tetrahedra's edges of the volume, in bands of the distance of their midpoints from a box.
std::map<int, double> volumeEdgeLengthsByDistance(int volume, const std::array<double, 6>& box)
{
    const gmsh::Nodes nodes = gmsh::getNodes();
    std::map<size_t, const double*> coordinates;
    for (size_t i = 0; i < nodes.tags.size(); ++i)
        coordinates[nodes.tags[i]] = &nodes.coordinates[3 * i];
    // Each band is one unit of distance wide and keeps the sum and the count of its edges; a new
    // band starts with both at 0.
    std::map<int, std::pair<double, int>> sums;
    for (const gmsh::ElementBlock& block : gmsh::getElements(3, volume)) {
        // Steps by four nodes, so the mesh must be of first order. The two loops below visit the
        // six pairs of corners of each tetrahedron.
        for (size_t e = 0; e + 3 < block.nodes.size(); e += 4) {
            for (int k = 0; k < 4; ++k) {
                for (int l = k + 1; l < 4; ++l) {
                    const double* a = coordinates[block.nodes[e + k]];
                    const double* b = coordinates[block.nodes[e + l]];
                    double length = 0, away = 0;
                    for (int c = 0; c < 3; ++c) {
                        length += (a[c] - b[c]) * (a[c] - b[c]);
                        const double middle = (a[c] + b[c]) / 2;
                        // How far the midpoint lies outside the box along one axis, and 0 between
                        // its sides. The box holds its lower corner in the first three values and
                        // its upper one in the last three. For sides at 4 and 6, a midpoint (7.5,
                        // 3, 5) gives 1.5, 1 and 0, a distance of 1.8 and thus band 1.
                        const double outside = std::max({box[c] - middle, middle - box[c + 3], 0.0});
                        away += outside * outside;
                    }
                    auto& [sum, count] = sums[int(std::sqrt(away))];
                    sum += std::sqrt(length);
                    ++count;
                }
            }
        }
    }
    // Only bands that have edges get an entry, so asking for an empty one with at() throws.
    std::map<int, double> means;
    for (const auto& [band, entry] : sums)
        means[band] = entry.first / entry.second;
    return means;
}

TEST_F(GmshModel, DistanceBasedRefinementGradesTheVolumeAwayFromFineShapes)
{
    TetMeshSettings settings = coarseSettings();
    settings.distanceBasedRefinement = true;
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Outer", box(0, 0, 0, 10, 10, 10)));
    // Its higher priority cuts the inner box out of the outer one. That leaves a cavity with fine
    // walls, from which the size in the outer volume grows.
    shapes.push_back(makeShape("Inner", box(4, 4, 4, 2, 2, 2), 1));
    constexpr double fine = 0.25;
    // Belongs to the shape added last, the inner box. The outer one has no length of its own and
    // follows the global size.
    EntityPropertiesDouble::createProperty("Mesh", "Maximum edge length", fine, "", shapes.back()->getProperties());
    mesh(shapes, settings);

    // The size grows from the fine box's faces as s + d (limit - s) / distance. The edges of gmsh's tetrahedra come
    // out about a quarter longer than the size asked for; without the grading, extended from the faces alone, they
    // were twice as long at these distances.
    const double slope = (m_refinement.getGradingLimit() - fine) / m_refinement.getGradingDistance();
    const std::map<int, double> means = volumeEdgeLengthsByDistance(*group(3, "*Outer").begin(), {4, 4, 4, 6, 6, 6});
    // The walls of the outer box are 4 away from the inner one, so these bands lie within the gap.
    // Band 0 serves only as the lower neighbour of band 1.
    for (int band = 1; band <= 3; ++band) {
        // The size asked for in the middle of the band: band 1 reaches from 1 to 2 and is judged
        // at a distance of 1.5.
        const double size = fine + slope * (band + 0.5);
        EXPECT_GT(means.at(band), 0.8 * size) << band;
        EXPECT_LT(means.at(band), 1.5 * size) << band;
        EXPECT_GT(means.at(band), means.at(band - 1)) << band;
    }
    EXPECT_NEAR(volumes().at("Outer"), 1000 - 8, 1e-9);
}

TEST_F(GmshModel, RefinementListReadsPointsAndSurfacesAndNeedsItsSize)
{
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Cube", box(0, 0, 0, 1, 1, 1)));
    mesh(shapes, coarseSettings());
    const size_t before = m_refinement.getRefinements().size();

    // Blank entries are passed over: the point behind them is read too.
    m_refinement.parseRefinementList(0.1, "3; 5 ;(1,2,3);; 1 ;  ;4 5 6;");
    EXPECT_EQ(m_refinement.getPointRefinements(), (std::vector<std::array<double, 3>>{{1, 2, 3}, {4, 5, 6}}));
    // Entries are keyed by the text of their size and not by the number, so a lookup has to format
    // the size in the same way.
    const GmshMeshRefinement::RefinementEntry& listed =
        m_refinement.getRefinements().at(GmshMeshRefinement::formatNumber(0.1));
    EXPECT_EQ(listed.faces, (std::set<int>{1, 3, 5}));
    // Three faces of a cube that meet at a corner: twelve edges, three of them shared.
    EXPECT_EQ(listed.edges.size(), 9u);
    // All three faces share one size and so go into one entry, while the points are kept apart
    // from it.
    EXPECT_EQ(m_refinement.getRefinements().size(), before + 1);

    // Without a size the list refines nothing.
    m_refinement.parseRefinementList(0, "7");
    // Looks into the entry of the earlier call: a list with size 0 must not add its face to a size
    // that is already there.
    EXPECT_FALSE(m_refinement.getRefinements().at(GmshMeshRefinement::formatNumber(0.1)).faces.contains(7));
}

/// A cylinder of radius 10 in a block whose hole is 0.05 wider: coarse triangles of the two curved faces cross,
/// since the hole's seam is turned against the cylinder's, so that the corners of one lie between those of the
/// other.
std::list<std::unique_ptr<EntityGeometry>> cylinderInTightHole()
{
    const gp_Ax2 axis(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
    gp_Ax2 turned = axis;
    // 0.26 radians is about 15 degrees. The hole is made from the turned axes and the cylinder
    // from the plain ones, so their seams, and the nodes along them, don't line up.
    turned.Rotate(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.26);
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape(
        "Block",
        BRepAlgoAPI_Cut(box(-15, -15, 0, 30, 30, 10), BRepPrimAPI_MakeCylinder(turned, 10.05, 10).Shape()).Shape()));
    shapes.push_back(makeShape("Cylinder", BRepPrimAPI_MakeCylinder(axis, 10, 10).Shape()));
    return shapes;
}

TEST_F(GmshModel, CrossingSurfacesAreShownOrRefinedUntilTheyPart)
{
    std::list<std::unique_ptr<EntityGeometry>> shapes = cylinderInTightHole();
    const TetMeshSettings settings = coarseSettings();
    // Only the surfaces, since crossing ones have to part before a volume mesh is made. The box
    // around the block has a diagonal of 43.6, so edges are about 5.4 long. Such a chord dips 0.38
    // below a radius of 10, far more than the gap of 0.05.
    meshSurfaces(shapes, settings);
    // The annotations make their data entities.
    static UniqueUIDGenerator generator(5, 5);
    EntityBase::setUidGenerator(&generator);
    ProximityMeshing proximity(m_application);
    GmshLogMonitor log(m_application);

    // Check mode shows where the surfaces cross: only the hole's face and the cylinder's.
    EXPECT_FALSE(
        proximity.checkSelfIntersections(meshName, ProximityMode::CheckSelfIntersections, log, m_refinement, false));
    // A separate check, filled from gmsh's current mesh, gives the crossings that the result of
    // the call above is compared with.
    SelfIntersectionCheck check;
    ProximityMeshing::buildCheckMesh(check);
    const std::vector<IntersectionRecord> records = check.computeIntersections();
    ASSERT_GT(records.size(), 10u);
    // Each crossing is one of a face of the block with one of the cylinder, where they come close: the curved faces
    // and the rims of the flat ones.
    const std::set<int> block = group(2, "#Block");
    const std::set<int> cylinder = group(2, "#Cylinder");
    for (const auto& [x, y, z, first, second] : records) {
        // The order of the two faces in a record is not fixed, so either may be the block's. A
        // crossing of a body with itself matches neither way and fails.
        EXPECT_TRUE(block.contains(first) ? cylinder.contains(second)
                                          : block.contains(second) && cylinder.contains(first));
        // 10.025 is halfway between the two radii. The tolerance covers the dip of the coarse
        // chords, about 0.38.
        EXPECT_NEAR(std::hypot(x, y), 10.025, 0.5);
    }
    ASSERT_EQ(proximity.getAnnotations().size(), 1u);
    EXPECT_EQ(proximity.getAnnotations().front()->getName(), std::string(meshName) + "/Mesh Errors/Self-intersections");
    EXPECT_EQ(proximity.getAnnotations().front()->getPoints().size(), records.size());

    // Fix mode refines both faces where they come close, and the clean surface mesh drops the annotation.
    EXPECT_TRUE(
        proximity.checkSelfIntersections(meshName, ProximityMode::FixSelfIntersections, log, m_refinement, false));
    EXPECT_TRUE(proximity.getAnnotations().empty());
    SelfIntersectionCheck repaired;
    ProximityMeshing::buildCheckMesh(repaired);
    EXPECT_FALSE(repaired.hasSelfIntersections());

    meshVolumes(settings);
    const std::map<std::string, double> sums = volumes();
    // The exact values are about 5826.9 and 3141.6. Flat facets take volume from the cylinder and
    // give some to the block around the hole, so both get a tolerance of 10.
    EXPECT_NEAR(sums.at("Block"), 9000 - std::numbers::pi * 10.05 * 10.05 * 10, 10);
    EXPECT_NEAR(sums.at("Cylinder"), std::numbers::pi * 10 * 10 * 10, 10);
}

TEST(GmshMeshRefinement, SizesKeepTheirDigitsInMetres)
{
    // Written with six decimals, 1.4 micrometres became 1 and a slope of 0.4e-6 became 0.
    EXPECT_EQ(GmshMeshRefinement::formatNumber(1.4e-6), "1.4e-06");
    EXPECT_EQ(GmshMeshRefinement::formatNumber(2.5), "2.5");
    // The two sizes differ in the eighth digit. As the text is the key of a refinement entry,
    // sizes with the same text would end up in one entry.
    EXPECT_NE(GmshMeshRefinement::formatNumber(2.5), GmshMeshRefinement::formatNumber(2.5000001));
}

TEST(GmshMeshRefinement, GlobalSizesFollowTheDiagonalAndTheSphere)
{
    BoundingBox box;
    box.extend(0, 0, 0);
    // Sides of 60 and 80 give a diagonal of exactly 100, which makes the expected values easy to
    // follow.
    box.extend(60, 80, 0);
    TetMeshSettings settings = coarseSettings();
    settings.stepsAlongDiagonal = 10;
    GmshMeshRefinement refinement(nullptr);
    refinement.computeGlobalSizes(box, settings);
    // 100 over 10 steps; the upper limit of 1e22 has no effect.
    EXPECT_DOUBLE_EQ(refinement.getGlobalMaxEdgeLength(), 10);
    EXPECT_DOUBLE_EQ(refinement.getGradingDistance(), 100);
    EXPECT_NEAR(refinement.getGradingLimit(), 31.4159, 1e-4);

    settings.boundingSphereRadius = 2;
    refinement.computeGlobalSizes(box, settings);
    // A setting of 2 times half the diagonal gives a radius of 100. Its circumference of 628.3 in
    // 20 steps makes edges of 31.4.
    EXPECT_DOUBLE_EQ(refinement.getSphereEdgeLength(), 100 * 2 * std::numbers::pi / 20);
    EXPECT_DOUBLE_EQ(refinement.getGradingDistance(), 100);
}


} // namespace
} // namespace bv::tetMesher

namespace bv::tetMesher {
namespace {

TEST_F(GmshModel, AMeshMadeInTheCopyEqualsOneMadeHereAndItsFailuresAreReported)
{
    std::list<std::unique_ptr<EntityGeometry>> shapes;
    shapes.push_back(makeShape("Box", box(0, 0, 0, 2, 3, 4)));
    // Started before any meshing, so that the log read below includes the messages of the volume
    // mesh.
    gmsh::startLogger();
    meshSurfaces(shapes, coarseSettings());
    const size_t surfaceNodes = gmsh::getNodes().tags.size();
    // More nodes than the box has corners means that its surfaces really are meshed before the
    // copy gets to work.
    ASSERT_GT(surfaceNodes, 8u);

    // The copy meshes what this process's model holds; a second order mesh comes back with its middle nodes.
    gmsh::generate(3, 2);
    // 2 x 3 x 4. The sum uses the corners of the ten-node tetrahedra, which is exact for a body
    // with flat faces.
    EXPECT_NEAR(volumes().at("Box"), 24, 1e-9);
    const std::vector<gmsh::ElementBlock> blocks = gmsh::getElements(3, -1);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks.front().type, 11) << "ten-node tetrahedra";
    std::vector<std::string> log = gmsh::getLog();
    EXPECT_TRUE(std::ranges::any_of(log, [](const std::string& line) { return line.starts_with("Info: Meshing 3D"); }))
        << "the copy's log is relayed";

    const std::string fault = testing::TempDir() + "gmsh-fault";
    // The variable names a file, and the file's content names the fault. One setting therefore
    // serves all cases below, which only rewrite the file.
    setenv("BRAVINE_MESHER_TEST_FAULT_FILE", fault.c_str(), 1);
    const std::pair<const char*, const char*> failures[] = {
        {"crash", "gmsh crashed (signal 11 (Segmentation fault))"},
        {"terminate", "gmsh crashed (signal 6 (Aborted))"},
        {"kill", "gmsh was ended by signal 9 (Killed)"},
    };
    for (const auto& [kind, text] : failures) {
        // The temporary stream is closed at the end of the statement, so the word is on disk
        // before gmsh is started. Opening it anew also drops the previous word.
        std::ofstream(fault) << kind;
        try {
            gmsh::generate(3);
            ADD_FAILURE() << kind;
        } catch (const gmsh::GmshCrash& crash) {
            EXPECT_STREQ(crash.what(), text);
        }
    }
    std::ofstream(fault) << "throw";
    try {
        gmsh::generate(3);
        ADD_FAILURE() << "a thrown text";
    } catch (const gmsh::GmshCrash&) {
        ADD_FAILURE() << "a thrown text is an error of gmsh's";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "gmsh gave up");
    }
    // The environment belongs to the whole process, so a variable left behind would also reach the
    // tests that run after this one.
    unsetenv("BRAVINE_MESHER_TEST_FAULT_FILE");
    // The failed copies left this process's mesh as it was.
    EXPECT_NEAR(volumes().at("Box"), 24, 1e-9);
}

/// One tetrahedron in gmsh's format 4.1, its last node tagged `tag`, at (0, 0, 1).
std::string taggedTetrahedron(const std::string& tag)
{
    // The last node's tag appears three times and has to agree: as the highest tag in the header
    // of the nodes, in the list of tags and in the element. A tag other than 4 leaves a gap after
    // 3, while the header still declares four nodes.
    return "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 4 1 " + tag + "\n3 1 0 4\n1\n2\n3\n" + tag +
           "\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n$EndNodes\n$Elements\n1 1 1 1\n3 1 4 1\n1 1 2 3 " + tag + "\n$EndElements\n";
}

TEST_F(GmshModel, AMeshFileIsReadInTheCopyAndThisProcessGetsItRenumberedOrTheReason)
{
    const WorkingFolder folder;
    const std::string path = folder.getPath() + "/upload.msh", checked = folder.getPath() + "/checked.msh";
    // The tetrahedron, its tags without and with a gap, and in format 2.2 with its nodes numbered 10 to 40.
    const std::pair<const char*, std::string> goodFiles[] = {
        {"4.1, tags 1 to 4", taggedTetrahedron("4")},
        {"4.1, a gap before the last tag", taggedTetrahedron("7")},
        {"2.2", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4\n10 0 0 0\n20 1 0 0\n30 0 1 0\n40 0 0 1\n$EndNodes\n"
                "$Elements\n1\n5 4 2 0 1 10 20 30 40\n$EndElements\n"},
    };
    for (const auto& [kind, content] : goodFiles) {
        std::ofstream(path, std::ios::trunc) << content;
        // Removes the result of the previous file, which could otherwise be opened as if it came
        // from this one.
        std::filesystem::remove(checked);
        gmsh::rewriteInCopy(path, checked);
        // Drops the mesh read in the previous pass, so that the counts below are those of the
        // opened file alone.
        gmsh::clearMesh();
        gmsh::open(checked);
        const gmsh::Nodes nodes = gmsh::getNodes();
        // The tags are numbered from 1 without gaps whatever the file used: 7 becomes 4, and 10,
        // 20, 30 and 40 become 1 to 4.
        EXPECT_EQ(nodes.tags, (std::vector<size_t>{1, 2, 3, 4})) << kind;
        // An assertion rather than an expectation, because the next check reads from index 9 on,
        // where the coordinates of the fourth node start.
        ASSERT_EQ(nodes.coordinates.size(), 12u) << kind;
        EXPECT_EQ(std::vector<double>(nodes.coordinates.begin() + 9, nodes.coordinates.end()),
                  (std::vector<double>{0, 0, 1}))
            << kind;
        const std::vector<gmsh::ElementBlock> blocks = gmsh::getElements(3, -1);
        ASSERT_EQ(blocks.size(), 1u) << kind;
        EXPECT_EQ(blocks.front().type, 4) << kind;
        // The element must have followed the renumbering; its corners keep their order.
        EXPECT_EQ(blocks.front().nodes, (std::vector<size_t>{1, 2, 3, 4})) << kind;
    }

    // Tags beyond 2^31 crash gmsh's reader of format 4.1; a 2.2 file that declares two billion nodes makes it reserve
    // them. Each ends only the copy, with a reason, and writes nothing that this process would open.
    const std::pair<const char*, std::string> badFiles[] = {
        {"tag 3e9", taggedTetrahedron("3000000000")},
        {"tag 9e18", taggedTetrahedron("9000000000000000000")},
        {"2.2, 2e9 nodes declared", "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n2000000000\n1 0 0 0\n$EndNodes\n"},
        {"no mesh at all", "$MeshFormat\n4.1 0 8\n$EndMeshFormat\n$Nodes\n1 4 1\n"},
    };
    for (const auto& [kind, content] : badFiles) {
        std::ofstream(path, std::ios::trunc) << content;
        // Makes the check at the end of the loop meaningful: a file found there can only have been
        // written for this input.
        std::filesystem::remove(checked);
        try {
            gmsh::rewriteInCopy(path, checked);
            ADD_FAILURE() << kind << " was read";
        } catch (const std::runtime_error& refusal) {
            // Reaching this line already shows that the failure came back as an exception while
            // this process kept running. The text only has to be there, since its wording depends
            // on how the copy ended.
            EXPECT_FALSE(std::string(refusal.what()).empty()) << kind;
        }
        EXPECT_FALSE(std::filesystem::exists(checked)) << kind;
    }
}

} // namespace
} // namespace bv::tetMesher
