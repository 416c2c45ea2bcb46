/*
 * Checks how results on a Cartesian mesh become scenes: face values on one plane of the mesh, and
 * a vector field as arrows on a cut. The fixture makes a small mesh with uneven lines and an
 * entity that picks a plane. The tests hand both to a driver and compare the vertices of the scene
 * it builds, or the exact text with which it refuses.
 */
#include "SceneFixtures.h"

#include "VisualDataService/DataSources/DataSourceCartesianVector.h"
#include "VisualDataService/DataSources/DataSourceResult3D.h"
#include "VisualDataService/Drivers/VtkDriverCartesianFaceScalar.h"
#include "VisualDataService/Drivers/VtkDriverCartesianVectorfield.h"

#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Vectors/EntityCartesianVector.h"
#include "BVModelEntities/Visualisations/EntityResult3D.h"
#include "BVModelEntities/Visualisations/EntityVisCartesianFaceScalar.h"
#include "Support/Project/TestProject.h"

#include <gtest/gtest.h>

#include <map>

#include <set>

namespace bv::visual {
namespace {

using namespace test;

class CartesianDrivers : public testing::Test, public bv::test::TestProject {
protected:
    /// Lines x = 0, 1, 3; y = 0 to 4; z = 0, 2. Face values are 1000 times the block plus the index within it.
    std::unique_ptr<DataSourceCartesianVector> faces(EntityResultBase::tResultType type, size_t missing = 0)
    {
        auto mesh = std::make_unique<EntityMeshCartesianData>(EntityBase::createEntityUID());
        mesh->getMeshLinesX() = {0, 1, 3};
        mesh->getMeshLinesY() = {0, 1, 2, 3, 4};
        mesh->getMeshLinesZ() = {0, 2};
        auto values = std::make_unique<EntityCartesianVector>(EntityBase::createEntityUID());
        std::vector<double> all;
        // The mesh has 3 x 5 x 2 = 30 nodes, and each of the three blocks holds as many values, 90
        // in all. The value 2029 is thus the last one of the last block.
        for (int block = 0; block < 3; ++block) {
            for (int index = 0; index < 30; ++index)
                all.push_back(1000 * block + index);
        }
        // Values are dropped from the end, so it is the last block that comes up short.
        all.resize(all.size() - missing);
        values->setValues(all);
        values->setResultType(type);
        auto item = std::make_unique<DataSourceCartesianVector>();
        EXPECT_TRUE(item->loadData(std::move(values), std::move(mesh)));
        return item;
    }

    std::unique_ptr<EntityVisCartesianFaceScalar> facePlane(const char* normal, int index)
    {
        auto entity = create<EntityVisCartesianFaceScalar>("Results/Faces");
        entity->createProperties();
        setProperty(*entity, "Normal", normal);
        // Only the index for the chosen normal is set; those of the other two directions keep
        // their defaults.
        setProperty(*entity, std::string("Plane index ") + normal, index);
        return entity;
    }

    static std::set<float> coordinates(const SceneContent& content, int axis)
    {
        // Keeps each distinct coordinate once, so a flat plane gives a single entry along its
        // normal. The exact comparison of floats works because the positions expected here have
        // exact binary values.
        std::set<float> values;
        for (const osg::Vec3& vertex : content.vertices)
            values.insert(vertex[axis]);
        return values;
    }
};

TEST_F(CartesianDrivers, AFacePlaneLiesAtItsLineInTheWorldAndAnIndexOffTheMeshIsRefusedByName)
{
    const auto primal = faces(EntityResultBase::Face);
    struct Case {
        const char* normal;
        int index;
        int axis;
        float position;
    };
    const Case cases[] = {{"Y", 3, 1, 3}, {"X", 2, 0, 3}, {"Z", 0, 2, 0}, {"Z", 1, 2, 2}};
    for (const Case& test : cases) {
        VtkDriverCartesianFaceScalar driver;
        const auto entity = facePlane(test.normal, test.index);
        const BuiltScene scene = buildScene(driver, *entity, primal.get());
        EXPECT_EQ(driver.getPlaneIndex(), test.index) << test.normal;
        EXPECT_EQ(coordinates(scene.content, test.axis), std::set<float>{test.position}) << test.normal;
        // A face plane is expected to hand back no colour ramp.
        EXPECT_EQ(scene.colorRamp, "");
        EXPECT_EQ(scene.content.geometries, 2u) << "coloured faces and their mesh";
    }

    // Another plane than the one stored is never drawn in its place.
    const std::pair<const char*, int> refused[] = {{"X", 99}, {"X", 3}, {"Y", 5}, {"Z", -4}, {"Y", -1}};
    // The highest index is one less than the number of lines, so 3 is the first refused along X
    // and 5 along Y. A negative index is wrong for any mesh, and its text names no line count. The
    // texts pair with the cases above by position, so both arrays must keep the same order and
    // length.
    const std::string expected[] = {
        "\"Plane index X\" of Results/Faces is 99; the mesh has 3 lines along X, so it must be from 0 to 2.",
        "\"Plane index X\" of Results/Faces is 3; the mesh has 3 lines along X, so it must be from 0 to 2.",
        "\"Plane index Y\" of Results/Faces is 5; the mesh has 5 lines along Y, so it must be from 0 to 4.",
        "\"Plane index Z\" of Results/Faces is -4; it must be a whole number of at least 0.",
        "\"Plane index Y\" of Results/Faces is -1; it must be a whole number of at least 0."};
    for (size_t index = 0; index < std::size(refused); ++index) {
        VtkDriverCartesianFaceScalar driver;
        const auto entity = facePlane(refused[index].first, refused[index].second);
        try {
            buildScene(driver, *entity, primal.get());
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << expected[index];
        } catch (const std::invalid_argument& refusal) {
            EXPECT_EQ(refusal.what(), expected[index]);
        }
    }
}

TEST_F(CartesianDrivers, FaceValuesThatDoNotFitTheMeshAreRefused)
{
    const auto shortOfOne = faces(EntityResultBase::Face, 1);
    // The missing value belongs to the end of the last block, yet planes of all three normals must
    // refuse the data.
    for (const char* normal : {"X", "Y", "Z"}) {
        VtkDriverCartesianFaceScalar driver;
        const auto entity = facePlane(normal, 1);
        std::string ramp;
        // Called outside the expectation, so that only a throw from buildNode counts.
        driver.setProperties(entity.get());
        EXPECT_THROW(driver.buildNode(shortOfOne.get(), ramp), std::runtime_error) << normal;
    }
}

TEST_F(CartesianDrivers, DualFacesReachHalfWayToTheNeighbouringLines)
{
    const auto dual = faces(EntityResultBase::DualFace);
    VtkDriverCartesianFaceScalar driver;
    const auto entity = facePlane("Z", 0);
    const BuiltScene scene = buildScene(driver, *entity, dual.get());
    EXPECT_EQ(coordinates(scene.content, 0), (std::set<float>{0, 0.5, 2, 3}));
    EXPECT_EQ(coordinates(scene.content, 2), std::set<float>{0});
}

TEST_F(CartesianDrivers, AVectorFieldIsCutIntoArrowsAlongIt)
{
    DataSourceResult3D field;
    // The grid is expected to be refused as long as no result type has been set, so setResultType
    // has to come before setUpGrid.
    EXPECT_THROW(field.setUpGrid({0, 1}, {0, 1}, {0, 1}), std::invalid_argument);
    field.setResultType(EntityResultBase::CartesianNode);
    field.setUpGrid({0, 1, 3}, {0, 1, 2}, {5});
    // The near corner lies 0.001 inside the first line where the grid has a width. Along z there
    // is only the line at 5, with no room to move in, and the corner stays on it.
    EXPECT_DOUBLE_EQ(field.getNearCorner()[0], 0.001);
    EXPECT_EQ(field.getNearCorner()[2], 5.0);
    EXPECT_EQ(field.getFarCorner()[0], 3.0);

    field.setUpGrid({0, 1, 2}, {0, 1, 2}, {0, 1, 2});
    // One vector (2, 0, 0) for each of the 3 x 3 x 3 = 27 nodes, so the magnitude is 2 everywhere.
    field.setVectors(std::vector<double>(27, 2.0), std::vector<double>(27, 0.0), std::vector<double>(27, 0.0));
    auto entity = create<EntityResult3D>("Results/H");
    entity->createProperties();
    setProperty(*entity, "Type", "Arrows");
    setProperty(*entity, "Normal", "Z");
    // A plane above the grid is no picture of it.
    setProperty(*entity, "Center Z", 9.0);
    VtkDriverCartesianVectorfield above;
    above.setProperties(entity.get());
    // A marker: neither the refused build nor the successful one below may change the ramp text,
    // which is checked after the second.
    std::string ramp = "kept";
    try {
        above.buildNode(&field, ramp);
        ADD_FAILURE() << "a plane above the grid was drawn";
    } catch (const std::invalid_argument& refusal) {
        // The lower limit in the text is 0.001 and not 0, as it comes from the near corner.
        EXPECT_STREQ(refusal.what(), "\"Center Z\" of Results/H is 9; the plane z = 9 misses the result, which "
                                     "reaches from z = 0.001 to 2.");
    }

    setProperty(*entity, "Center Z", 2.0);
    VtkDriverCartesianVectorfield driver;
    driver.setProperties(entity.get());
    const SceneContent content = collect(*readScene(driver.buildNode(&field, ramp)));
    EXPECT_EQ(ramp, "kept");
    EXPECT_EQ(content.children, 2u) << "the outline and the arrows";
    // The automatic colour range, of the uniform magnitude 2, is what fixing the range starts from.
    EXPECT_EQ(driver.getFoundValues(), (std::map<std::string, double>{{"Max", 2.0}, {"Min", 2.0}}));
    // The plane on the top of the grid, and the arrows of length 1 lie in it along x.
    for (const osg::Vec3& vertex : content.vertices)
        ASSERT_NEAR(vertex.z(), 2.0, 0.11);
    // The grid is 2 wide along x, and the arrows of length 1 at its far end reach 1 beyond it,
    // which makes 3.
    EXPECT_NEAR(extentAlong(content.vertices, {1, 0, 0}).along, 3.0, 1e-5);

    // 0 and 1 both keep every arrow; a rate below is no rate.
    setProperty(*entity, "Down Sampling", -1);
    VtkDriverCartesianVectorfield refusing;
    try {
        // The rate has to be refused while the settings are taken, before any data is given to the
        // driver.
        refusing.setProperties(entity.get());
        ADD_FAILURE() << "a negative down sampling rate was taken";
    } catch (const std::invalid_argument& refusal) {
        EXPECT_STREQ(refusal.what(), "\"Down Sampling\" of Results/H is -1; it must be a whole number of at least 0.");
    }
}

} // namespace
} // namespace bv::visual
