/*
 * Draws small fields with known formulas through the unstructured scalar and vector drivers and
 * checks the resulting geometry, colours and colour ramp against numbers worked out by hand. Each
 * test fills a data source with a mesh of a cube, sets the properties of a new visualisation
 * entity, and passes both with a driver to buildScene. Settings that cannot be drawn must end in
 * an invalid_argument whose text names the property, and these texts are compared word for word.
 */
#include "SceneFixtures.h"

#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredScalar.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredVector.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "Support/Project/TestProject.h"

#include <vtkDoubleArray.h>
#include <vtkPointData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace bv::visual {
namespace {

using namespace test;

class UnstructuredDrivers : public testing::Test, public bv::test::TestProject {
protected:
    // The properties must exist before a test can set them, so they are created here. The path
    // given to the entity is the one that the expected refusal texts quote.
    template <class Visualisation>
    std::unique_ptr<Visualisation> visualisation(const std::string& unit = "V")
    {
        auto entity = create<Visualisation>("Solvers/GetDP1/Results/Field");
        entity->createProperties();
        entity->setUnit(unit);
        return entity;
    }

    // Reads the boundaries of the colour bands from the ramp's JSON. A ramp of n colours has n + 1
    // values, the first and last being the ends of the range.
    static std::vector<double> rampValues(const std::string& ramp)
    {
        JsonDocument document;
        document.fromJson(ramp);
        return json::getDoubleVector(document, "Values");
    }
};

TEST_F(UnstructuredDrivers, IsosurfacesLieOnTheirValuesAndTheRampSpansTheField)
{
    DataSourceUnstructuredMesh item;
    const auto cube = tetrahedralCube(6);
    // On the unit cube x + 2y runs from 0 to 3, and being linear it is interpolated exactly within
    // each tetrahedron, up to rounding.
    setPointScalars(cube, [](const double* p) { return p[0] + 2 * p[1]; });
    item.setDataSet(cube);
    const auto entity = visualisation<EntityVisUnstructuredScalarVolume>();
    setProperty(*entity, "Type", "Isosurface");
    setProperty(*entity, "Number Isosurfaces", 3);
    setProperty(*entity, "Colour Resolution", 6);

    VtkDriverUnstructuredScalarVolume driver;
    const BuiltScene scene = buildScene(driver, *entity, &item);
    ASSERT_GT(scene.content.vertices.size(), 30u);
    // Over [0, 3] the three surfaces lie 1 % inside the ends and in the middle.
    const double levels[] = {0.03, 1.5, 2.97};
    std::set<int> found;
    for (const osg::Vec3& vertex : scene.content.vertices) {
        const double value = vertex.x() + 2 * vertex.y();
        const auto nearest =
            std::ranges::min_element(levels, {}, [&](double level) { return std::abs(level - value); });
        EXPECT_NEAR(value, *nearest, 1e-5);
        // The index of the nearest level is kept because the distance check alone would also pass
        // if one or two surfaces were missing.
        found.insert(int(nearest - levels));
    }
    EXPECT_EQ(found.size(), 3u);

    const std::vector<double> values = rampValues(scene.colorRamp);
    // A resolution of 6 gives six bands and so seven boundaries. Their ends are the field's 0 and
    // 3, not the outermost surfaces at 0.03 and 2.97.
    ASSERT_EQ(values.size(), 7u);
    EXPECT_EQ(values.front(), 0.0);
    EXPECT_EQ(values.back(), 3.0);
    JsonDocument ramp;
    ramp.fromJson(scene.colorRamp);
    EXPECT_EQ(json::getString(ramp, "Label"), "V");

    // The range found is written back into the entity, and stored.
    EXPECT_EQ(entity->getProperties().require<EntityPropertiesDouble>("Max").getValue(), 3.0);
    // The driver lists the entity it changed, and with the first version of this entity stored the
    // list holds exactly that one ID.
    EXPECT_EQ(driver.getUpdatedEntityIDs(), std::list<UID>{entity->getEntityID()});
    EXPECT_NO_THROW(getDocument(*entity));
}

TEST_F(UnstructuredDrivers, ACutShowsBandsOfThePotentialInItsPlane)
{
    DataSourceUnstructuredMesh item;
    const auto cube = tetrahedralCube(6);
    setPointScalars(cube, [](const double* p) { return 10 * p[0]; });
    item.setDataSet(cube);
    const auto entity = visualisation<EntityVisUnstructuredScalarVolume>();
    setProperty(*entity, "Type", "2D Contour");
    setProperty(*entity, "Normal", "Z");
    setProperty(*entity, "Center Z", 0.5);
    // Lies far outside the cube on purpose: with the normal along z only "Center Z" places the
    // plane, so this value must neither move the cut nor have it refused.
    setProperty(*entity, "Center X", 7.0);
    setProperty(*entity, "Show 2D Mesh", true);

    VtkDriverUnstructuredScalarVolume driver;
    const BuiltScene scene = buildScene(driver, *entity, &item);
    // The isolines are counted although this test never switches them on; only the mesh lines are
    // asked for above.
    EXPECT_EQ(scene.content.children, 3u) << "mesh lines, isolines and bands";
    ASSERT_FALSE(scene.content.vertices.empty());
    for (const osg::Vec3& vertex : scene.content.vertices)
        ASSERT_NEAR(vertex.z(), 0.5, 1e-6);
    const std::vector<double> values = rampValues(scene.colorRamp);
    // The plane z = 0.5 crosses the cube over its full width, x from 0 to 1, so 10x still spans 0
    // to 10 in the cut.
    EXPECT_NEAR(values.front(), 0.0, 1e-9);
    EXPECT_NEAR(values.back(), 10.0, 1e-9);
}

/// A plane lies where its settings put it, or the picture is refused by the centre's name with the data's extent;
/// only a centre left at 0 moves, into the middle of the data, and the driver reports where.
TEST_F(UnstructuredDrivers, ACutLiesInThePlaneOfItsSettingsOrIsRefusedByName)
{
    const std::string owner = " of Solvers/GetDP1/Results/Field ";
    // An empty reason means that the case must be drawn, and then direction, offset and found are
    // checked. With a reason given, only the text of the refusal counts.
    struct Case {
        std::vector<std::pair<const char*, double>> centre;
        const char* normal;
        std::array<double, 3> direction;
        double shift;  // of the unit cube along z
        double offset; // of the plane: direction . x = offset
        std::string reason;
        std::map<std::string, double> found;
    };
    // The free plane with normal (1, 1, 1) through (2, 0, 0) is x + y + z = 2, and the cube
    // reaches a sum of 3, so it is cut. Through (2, 2, 0) the sum would be 4, which no point of
    // the cube has. The normal of 1e300 must give the same plane as a normal of 1, although its
    // square overflows a double.
    const Case cases[] = {
        {{{"Center Z", 0.25}}, "Z", {0, 0, 1}, 0, 0.25, "", {}},
        {{{"Center Z", 7}},
         "Z",
         {0, 0, 1},
         0,
         0,
         "\"Center Z\"" + owner + "is 7; the plane z = 7 misses the result, which reaches from z = 0 to 1.",
         {}},
        {{{"Center X", -0.5}},
         "X",
         {1, 0, 0},
         0,
         0,
         "\"Center X\"" + owner + "is -0.5; the plane x = -0.5 misses the result, which reaches from x = 0 to 1.",
         {}},
        // A free plane through a centre outside the data may still cut them: x + y + z = 2 crosses the cube.
        {{{"Normal X", 1}, {"Normal Y", 1}, {"Normal Z", 1}, {"Center X", 2}}, "Free", {1, 1, 1}, 0, 2, "", {}},
        {{{"Normal X", 1}, {"Normal Y", 1}, {"Normal Z", 1}, {"Center X", 2}, {"Center Y", 2}},
         "Free",
         {1, 1, 1},
         0,
         0,
         "\"Center X\", \"Center Y\" and \"Center Z\"" + owner +
             "are 2, 2 and 0; the plane through them misses the result, which lies within x = 0 to 1, y = 0 to 1 "
             "and z = 0 to 1.",
         {}},
        // A normal of 0 was taken for x without a word.
        {{{"Normal X", 0}, {"Normal Y", 0}, {"Normal Z", 0}, {"Center X", 0.5}},
         "Free",
         {1, 0, 0},
         0,
         0.5,
         "\"Normal X\", \"Normal Y\" and \"Normal Z\"" + owner +
             "are 0, 0 and 0; a plane needs a finite normal that is not 0.",
         {}},
        {{{"Normal X", 0}, {"Normal Y", 1e300}, {"Normal Z", 0}, {"Center Y", 0.5}}, "Free", {0, 1, 0}, 0, 0.5, "", {}},
        // The default centre of a result that lies beside the origin, or only touches it.
        {{}, "Z", {0, 0, 1}, 5, 5.5, "", {{"Center Z", 5.5}}},
        {{}, "Z", {0, 0, 1}, 0, 0.5, "", {{"Center Z", 0.5}}},
    };
    for (const Case& test : cases) {
        // Each case gets a mesh of its own, since the shift below moves the points in place.
        DataSourceUnstructuredMesh item;
        const auto cube = tetrahedralCube(5);
        for (vtkIdType p = 0; p < cube->GetNumberOfPoints(); ++p) {
            double xyz[3];
            cube->GetPoint(p, xyz);
            cube->GetPoints()->SetPoint(p, xyz[0], xyz[1], xyz[2] + test.shift);
        }
        setPointScalars(cube, [](const double* p) { return p[0]; });
        item.setDataSet(cube);
        const auto entity = visualisation<EntityVisUnstructuredScalarVolume>();
        setProperty(*entity, "Type", "2D Contour");
        setProperty(*entity, "Normal", test.normal);
        // The list may hold parts of the normal as well as of the centre. What it leaves out keeps
        // its default, which is how the last two cases test an untouched centre.
        for (const auto& [name, value] : test.centre)
            setProperty(*entity, name, value);

        VtkDriverUnstructuredScalarVolume driver;
        try {
            const BuiltScene scene = buildScene(driver, *entity, &item);
            // Reached only when nothing was thrown, so a case that expects a refusal fails here by
            // its reason not being empty.
            EXPECT_EQ(test.reason, "");
            ASSERT_FALSE(scene.content.vertices.empty()) << test.normal;
            const auto& [a, b, c] = test.direction;
            // The direction is not of unit length for the free plane, but the offset is scaled
            // with it: 1 * 2 + 1 * 0 + 1 * 0 = 2.
            for (const osg::Vec3& v : scene.content.vertices)
                ASSERT_NEAR(a * v.x() + b * v.y() + c * v.z(), test.offset, 1e-5) << test.normal << " " << test.offset;
            // The count is 0 or 1 for a single key, which matches the size because no case expects
            // more than "Center Z". A centre set to 0.25 is not reported, as it was not moved.
            EXPECT_EQ(driver.getFoundValues().count("Center Z"), test.found.size());
            // With a shift of 5 the data reach from z = 5 to 6, so the centre left at 0 moves to
            // 5.5.
            for (const auto& [name, value] : test.found)
                EXPECT_EQ(driver.getFoundValues().at(name), value);
        } catch (const std::invalid_argument& refusal) {
            // The whole text is compared, so a change of wording or of number format in the
            // drivers has to be made here too.
            EXPECT_EQ(refusal.what(), test.reason);
        }
    }
}

TEST_F(UnstructuredDrivers, PointsAreAtMostTheMaximum)
{
    DataSourceUnstructuredMesh item;
    const auto cube = tetrahedralCube(5);
    // The values run from 1 to 2, so none is 0 and whichever point is drawn has a sphere of some
    // size.
    setPointScalars(cube, [](const double* p) { return 1 + p[2]; });
    item.setDataSet(surfaceOf(cube));
    const auto entity = visualisation<EntityVisUnstructuredScalarSurface>();
    setProperty(*entity, "Type", "Points");
    setProperty(*entity, "Max. Points", 1);

    VtkDriverUnstructuredScalarSurface driver;
    const BuiltScene scene = buildScene(driver, *entity, &item);
    // One sphere of radius 0.01 D k for the largest value, and scaled by its value otherwise.
    ASSERT_FALSE(scene.content.vertices.empty());
    // A second sphere at another height would stretch the extent along z beyond one diameter,
    // which is how the limit of one point shows in the geometry.
    const Extent size = extentAlong(scene.content.vertices, {0, 0, 1});
    // The diameter is 2 * 0.01 * 1.732 = 0.0346 at a scale of 1, with the cube's diagonal as D.
    // The last factor allows for rounding to float vertices.
    EXPECT_LE(size.along, 2 * 0.01 * std::sqrt(3.0) * 1.0001);
    EXPECT_GT(size.along, 0.0);
}

/// A stored count below its least, which a script or an older entity may hold, is refused by its name rather than
/// drawn as another picture: 0 points as one, 0 bands as one colour, 0 isosurfaces as none.
TEST_F(UnstructuredDrivers, ACountOutsideItsRangeIsRefusedByName)
{
    // The scalar and the vector cases need different point data, so each group has its own source,
    // shared by all its cases and kept alive for the whole test.
    DataSourceUnstructuredMesh volume;
    const auto cube = tetrahedralCube(4);
    setPointScalars(cube, [](const double* p) { return p[0]; });
    volume.setDataSet(cube);
    DataSourceUnstructuredMesh vectors;
    const auto field = tetrahedralCube(4);
    setPointVectors(field, {1, 0, 0});
    vectors.setDataSet(field);

    struct Case {
        const char* type;
        const char* property;
        int value;
        const char* range = "of at least 1";
    };
    // Both sides of each range are tried, with 1001 and 101 just one past the end. 2147483647 is
    // the largest 32-bit int, so adding even 1 to it for the band boundaries would overflow; it
    // must be refused like the rest.
    const Case scalars[] = {{"Points", "Max. Points", 0},
                            {"Points", "Max. Points", -5},
                            {"2D Contour", "Colour Resolution", 0, "from 1 to 1000"},
                            {"2D Contour", "Colour Resolution", 1001, "from 1 to 1000"},
                            {"Isosurface", "Colour Resolution", 2147483647, "from 1 to 1000"},
                            {"Isosurface", "Number Isosurfaces", 0, "from 1 to 100"},
                            {"Isosurface", "Number Isosurfaces", -3, "from 1 to 100"},
                            {"Isosurface", "Number Isosurfaces", 101, "from 1 to 100"}};
    // Takes the driver and the entity by their base classes, so that the scalar and the vector
    // loop below share one check.
    const auto expectRefused = [](VtkDriver& driver, EntityBase& entity, DataSourceManagerItem* item,
                                  const Case& test) {
        const std::string expected = "\"" + std::string(test.property) + "\" of Solvers/GetDP1/Results/Field is " +
                                     std::to_string(test.value) + "; it must be a whole number " + test.range + ".";
        try {
            buildScene(driver, entity, item);
            // Reached only if the picture was drawn after all. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << expected;
        } catch (const std::invalid_argument& refusal) {
            EXPECT_EQ(refusal.what(), expected);
        }
    };
    for (const Case& test : scalars) {
        // Adds the property's name to failures reported inside the shared lambda, whose own
        // position would not tell which case was running.
        SCOPED_TRACE(test.property);
        const auto entity = visualisation<EntityVisUnstructuredScalarVolume>();
        // The other properties keep their defaults, so the value set on the next line is the one
        // that can be refused.
        setProperty(*entity, "Type", test.type);
        setProperty(*entity, test.property, test.value);
        VtkDriverUnstructuredScalarVolume driver;
        expectRefused(driver, *entity, &volume, test);
    }
    for (const Case& test :
         {Case{"2D Arrows", "Max. Arrows", 0}, Case{"2D Arrows", "Colour Resolution", -1, "from 1 to 1000"},
          Case{"2D Arrows", "Colour Resolution", 5000, "from 1 to 1000"}}) {
        SCOPED_TRACE(test.property);
        const auto entity = visualisation<EntityVisUnstructuredVectorVolume>();
        setProperty(*entity, "Type", test.type);
        setProperty(*entity, test.property, test.value);
        VtkDriverUnstructuredVectorVolume driver;
        expectRefused(driver, *entity, &vectors, test);
    }

    // The bounds themselves are drawn.
    for (const auto& [isosurfaces, resolution] : {std::pair{1, 1}, std::pair{100, 1000}}) {
        // The first pair has the least value of both ranges and the second the greatest, so an end
        // excluded by mistake in either check would throw here.
        const auto entity = visualisation<EntityVisUnstructuredScalarVolume>();
        setProperty(*entity, "Type", "Isosurface");
        setProperty(*entity, "Number Isosurfaces", isosurfaces);
        setProperty(*entity, "Colour Resolution", resolution);
        VtkDriverUnstructuredScalarVolume driver;
        EXPECT_FALSE(buildScene(driver, *entity, &volume).content.vertices.empty()) << isosurfaces;
    }
}

/// Scales of 0 or below would hide the points and arrows or turn the arrows against the field, one too large hides the
/// result behind its arrows, and a fixed range that does not rise was drawn as another; each is refused by its
/// name.
TEST_F(UnstructuredDrivers, AScaleOrAFixedRangeThatDrawsAnotherPictureIsRefusedByName)
{
    DataSourceUnstructuredMesh vectors;
    const auto field = tetrahedralCube(4);
    setPointVectors(field, {1, 0, 0});
    vectors.setDataSet(field);
    const std::string owner = " of Solvers/GetDP1/Results/Field ";
    // The value comes as text because the message prints numbers in its own format, 1e+30 for
    // 1e30. The largest arrow is 0.1 D k long, so k = 10000 gives the thousandfold length the text
    // speaks of.
    const auto arrowScale = [&](const char* value) {
        return "\"Arrow Scale\"" + owner + "is " + value +
               "; it must be above 0 and at most 10000, which draws the largest shape a thousand times as long as the "
               "result is wide.";
    };
    struct Case {
        std::vector<std::pair<const char*, double>> settings;
        const char* function;
        std::string reason;
    };
    // An empty reason again means that the case is drawn. From -1e308 to 1e308 the ends rise, but
    // the width of 2e308 exceeds the largest double, about 1.8e308, and becomes infinite; hence
    // the demand for a finite width. A minimum of 0 is refused for the logarithmic scale alone.
    const Case cases[] = {
        {{{"Arrow Scale", 0}}, "Linear scale", arrowScale("0")},
        {{{"Arrow Scale", -2}}, "Linear scale", arrowScale("-2")},
        // Arrows of 1.7e29 were drawn, and the view showed nothing but the legend.
        {{{"Arrow Scale", 1e30}}, "Linear scale", arrowScale("1e+30")},
        {{{"Arrow Scale", 1e300}}, "Linear scale", arrowScale("1e+300")},
        {{{"Arrow Scale", 1e4}}, "Linear scale", ""},
        {{{"Min", 10}, {"Max", 5}},
         "Linear scale",
         "\"Min\"" + owner + "is 10 and \"Max\" 5; \"Max\" must lie above \"Min\", by a finite width."},
        // Equal ends give bands of no width, which colour nothing as the legend tells.
        {{{"Min", 2}, {"Max", 2}},
         "Linear scale",
         "\"Min\"" + owner + "is 2 and \"Max\" 2; \"Max\" must lie above \"Min\", by a finite width."},
        {{{"Min", -1e308}, {"Max", 1e308}},
         "Linear scale",
         "\"Min\"" + owner + "is -1e+308 and \"Max\" 1e+308; \"Max\" must lie above \"Min\", by a finite width."},
        {{{"Min", 0}, {"Max", 100}},
         "Log10 scale",
         "\"Min\"" + owner + "is 0; a logarithmic scale must begin above 0."},
        {{{"Min", 2}, {"Max", 2.5}}, "Linear scale", ""},
        {{{"Min", 1e-3}, {"Max", 100}}, "Log10 scale", ""},
    };
    for (const Case& test : cases) {
        const auto entity = visualisation<EntityVisUnstructuredVectorVolume>();
        setProperty(*entity, "Type", "2D Arrows");
        // Only with a fixed range do "Min" and "Max" decide the colours, so the cases about them
        // depend on this setting.
        setProperty(*entity, "Scaling Method", "Range");
        setProperty(*entity, "Scaling Function", test.function);
        // This range rises and begins above 0, so it suits both scaling functions, and a case that
        // sets only the arrow scale cannot fail for its range.
        setProperty(*entity, "Min", 0.5);
        setProperty(*entity, "Max", 1.0);
        setProperty(*entity, "Center Z", 0.5);
        // Comes after the defaults so that it overrides them. A pair may not rise for a moment, as
        // with "Min" 10 while "Max" is still 1; the settings are judged together when the scene is
        // built.
        for (const auto& [name, value] : test.settings)
            setProperty(*entity, name, value);
        VtkDriverUnstructuredVectorVolume driver;
        try {
            buildScene(driver, *entity, &vectors);
            EXPECT_EQ(test.reason, "");
        } catch (const std::invalid_argument& refusal) {
            EXPECT_EQ(refusal.what(), test.reason);
        }
    }
}

/// Low values are drawn blue and high ones red, whatever the picture: spheres and arrows stand where their values are.
TEST_F(UnstructuredDrivers, ColoursFollowTheValuesOfBandsPointsAndArrows)
{
    // The scalar 5x and the vector (5x, 0, 0) have the same magnitude at every point, so all four
    // pictures can be checked by one rule: the colour depends on x alone, from 0 to 5.
    const auto cube = tetrahedralCube(11);
    setPointScalars(cube, [](const double* p) { return 5 * p[0]; });
    auto vectors = vtkSmartPointer<vtkDoubleArray>::New();
    // The number of components must be set before the first tuple goes in, as the array would
    // otherwise hold single values.
    vectors->SetNumberOfComponents(3);
    for (vtkIdType p = 0; p < cube->GetNumberOfPoints(); ++p)
        vectors->InsertNextTuple3(5 * cube->GetPoint(p)[0], 0, 0);
    cube->GetPointData()->SetVectors(vectors);
    DataSourceUnstructuredMesh volume, surface;
    volume.setDataSet(cube);
    surface.setDataSet(surfaceOf(cube));

    // Owns its entity and driver but only borrows the data source, which has to outlive the cases.
    struct Case {
        const char* name;
        std::unique_ptr<EntityVis2D3D> entity;
        std::unique_ptr<VtkDriver> driver;
        DataSourceUnstructuredMesh* item;
        const char* type;
    };
    // A plain array builds each case in place. An initializer list for a vector would have to copy
    // them, which the unique pointers forbid.
    Case cases[] = {
        {"surface bands", visualisation<EntityVisUnstructuredScalarSurface>(),
         std::make_unique<VtkDriverUnstructuredScalarSurface>(), &surface, "2D Contour"},
        {"surface points", visualisation<EntityVisUnstructuredScalarSurface>(),
         std::make_unique<VtkDriverUnstructuredScalarSurface>(), &surface, "Points"},
        {"volume points", visualisation<EntityVisUnstructuredScalarVolume>(),
         std::make_unique<VtkDriverUnstructuredScalarVolume>(), &volume, "Points"},
        {"volume arrows", visualisation<EntityVisUnstructuredVectorVolume>(),
         std::make_unique<VtkDriverUnstructuredVectorVolume>(), &volume, "3D Arrows"},
    };
    for (Case& test : cases) {
        setProperty(*test.entity, "Type", test.type);
        // The std::string makes this a comparison of text; two character pointers would be
        // compared by address.
        setProperty(*test.entity, test.type == std::string("3D Arrows") ? "Max. Arrows" : "Max. Points", 400);
        setProperty(*test.entity, "Colour Resolution", 10);
        // Leaves out the isolines, so that their vertices do not mix with those of the bands.
        if (test.type == std::string("2D Contour"))
            setProperty(*test.entity, "Show Isolines", false);
        const BuiltScene scene = buildScene(*test.driver, *test.entity, test.item);
        // The loop reads colours and vertices by the same index, so it needs one colour for each
        // vertex.
        ASSERT_EQ(scene.content.colours.size(), scene.content.vertices.size()) << test.name;
        size_t low = 0, high = 0;
        for (size_t v = 0; v < scene.content.vertices.size(); ++v) {
            const osg::Vec4& colour = scene.content.colours[v];
            const float x = scene.content.vertices[v].x();
            // Ten colours over 0 to 5 make bands 0.5 wide, so x below 0.1 is the lowest band and x
            // above 0.9 the highest. The colours between them are not checked, since there blue
            // and red change places.
            if (x < 0.1f) {
                ++low;
                EXPECT_GT(colour.b(), colour.r()) << test.name << " at " << x;
            } else if (x > 0.9f) {
                ++high;
                EXPECT_GT(colour.r(), colour.b()) << test.name << " at " << x;
            }
        }
        // Without enough vertices at both ends the colour checks above would pass by never
        // running.
        EXPECT_GT(low, 10u) << test.name;
        EXPECT_GT(high, 10u) << test.name;
    }
}

/// A uniform field is drawn with arrows along it, whose length is 0.1 D k for its magnitude.
TEST_F(UnstructuredDrivers, ArrowsOfAUniformFieldPointAlongItWithTheirScaledLength)
{
    // The magnitude is 5, as 9 + 16 = 25, and dividing by it gives the direction (0.6, 0.8, 0).
    const std::array<double, 3> field{3, 4, 0};
    const osg::Vec3 direction(0.6f, 0.8f, 0);
    const double diagonal = std::sqrt(3.0);
    const double arrowScale = 2.0;
    // 0.1 * 1.732 * 2 = 0.346. In a uniform field every arrow has the largest magnitude, so this
    // is the length of whichever one is drawn.
    const double length = 0.1 * diagonal * arrowScale;

    const auto cube = tetrahedralCube(5);
    setPointVectors(cube, field);
    DataSourceUnstructuredMesh volume;
    volume.setDataSet(cube);
    DataSourceUnstructuredMesh surface;
    surface.setDataSet(surfaceOf(cube));

    struct Case {
        const char* name;
        std::unique_ptr<EntityVis2D3D> entity;
        std::unique_ptr<VtkDriver> driver;
        DataSourceUnstructuredMesh* item;
    };
    std::vector<Case> cases;
    cases.push_back({"volume", visualisation<EntityVisUnstructuredVectorVolume>("V/m"),
                     std::make_unique<VtkDriverUnstructuredVectorVolume>(), &volume});
    cases.push_back({"cut", visualisation<EntityVisUnstructuredVectorVolume>("V/m"),
                     std::make_unique<VtkDriverUnstructuredVectorVolume>(), &volume});
    // Turns only the case just added into a cut. The first case keeps the default type and draws
    // in the volume.
    setProperty(*cases.back().entity, "Type", "2D Arrows");
    setProperty(*cases.back().entity, "Normal", "Z");
    setProperty(*cases.back().entity, "Center Z", 0.5);
    cases.push_back({"surface", visualisation<EntityVisUnstructuredVectorSurface>("V/m"),
                     std::make_unique<VtkDriverUnstructuredVectorSurface>(), &surface});

    for (Case& test : cases) {
        // With a single arrow the extent of all vertices is the length of that arrow; several
        // would measure the spread of their positions instead.
        setProperty(*test.entity, "Max. Arrows", 1);
        setProperty(*test.entity, "Arrow Scale", arrowScale);
        setProperty(*test.entity, "Arrow Type", "3D Flat");
        const BuiltScene scene = buildScene(*test.driver, *test.entity, test.item);
        ASSERT_FALSE(scene.content.vertices.empty()) << test.name;
        const Extent extent = extentAlong(scene.content.vertices, direction);
        EXPECT_NEAR(extent.along, length, 1e-4 * length) << test.name;
        // An arrow of the right length along another axis would show here as too wide: at most
        // 0.0866 is allowed across the field.
        EXPECT_LE(extent.across, 0.25 * length) << test.name;
        const std::vector<double> values = rampValues(scene.colorRamp);
        // The ramp ends at the magnitude 5, not at a component such as 3 or 4.
        EXPECT_NEAR(values.back(), 5.0, 1e-9) << test.name;
        if (std::string_view(test.name) == "cut") {
            // The field has no z component, so the arrow lies in the cut and only its thickness,
            // within 0.11 * 0.346 = 0.038, may leave the plane.
            for (const osg::Vec3& vertex : scene.content.vertices)
                EXPECT_NEAR(vertex.z(), 0.5, 0.11 * length);
        }
    }

    // Many arrows all point the same way.
    setProperty(*cases[0].entity, "Max. Arrows", 50);
    // Uses the driver and entity of the first case a second time, so a driver must be able to
    // build again after a setting has changed.
    const BuiltScene many = buildScene(*cases[0].driver, *cases[0].entity, &volume);
    // Asks for more than 20 * 3 = 60 vertices.
    EXPECT_GT(many.content.vertices.size(), 20 * cases.size());
}

TEST_F(UnstructuredDrivers, AContourOfAComponentTakesItsRangeAndAnotherKindOfItemDrawsNothing)
{
    DataSourceUnstructuredMesh item;
    const auto cube = tetrahedralCube(4);
    // The Y component is -2 everywhere, while the magnitude is about 2.24, so a ramp at -2 shows
    // that the component with its sign was used.
    setPointVectors(cube, {1, -2, 0});
    item.setDataSet(cube);
    const auto entity = visualisation<EntityVisUnstructuredVectorVolume>("V/m");
    setProperty(*entity, "Type", "2D Contour");
    setProperty(*entity, "Component", "Y");
    setProperty(*entity, "Normal", "X");
    setProperty(*entity, "Center X", 0.5);

    VtkDriverUnstructuredVectorVolume driver;
    const BuiltScene scene = buildScene(driver, *entity, &item);
    const std::vector<double> values = rampValues(scene.colorRamp);
    // Both ends are -2: a constant field gives a range of no width, which must still be drawn
    // here, whereas equal ends set by hand under "Range" are refused.
    EXPECT_NEAR(values.front(), -2.0, 1e-12);
    EXPECT_NEAR(values.back(), -2.0, 1e-12);

    std::string ramp = "unchanged";
    // Calls buildNode directly with no item. The bytes it returns must still parse as a scene, one
    // whose root is an empty group, and the ramp passed in must stay as it was.
    const auto other = readScene(driver.buildNode(nullptr, ramp));
    EXPECT_EQ(other->asGroup()->getNumChildren(), 0u);
    EXPECT_EQ(ramp, "unchanged");
}

} // namespace
} // namespace bv::visual
