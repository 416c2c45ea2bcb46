/*
 * Checks what surrounds the building of a scene: how an entity is matched with a driver, what a
 * build without data gives, what happens when scenes cannot be serialised, and how stored results
 * become shared data items. The first two tests work on plain objects and on the osgDB registry,
 * which the whole process shares, so the second must put it back as it found it. The DataSources
 * tests need a project, because meshes and values are first stored as entities and then loaded
 * through the manager by entity id and storage version.
 */
#include "SceneFixtures.h"

#include "VisualDataService/DataSources/DataSourceManager.h"
#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"
#include "VisualDataService/Drivers/VtkDriverCartesianFaceScalar.h"
#include "VisualDataService/Drivers/VtkDriverFarfield.h"
#include "VisualDataService/Drivers/VtkDriverGeneric.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredScalar.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredVector.h"

#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Plots/EntityResultFarfield.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Visualisations/EntityVisCartesianFaceScalar.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "Support/Project/TestProject.h"

#include <osg/Switch>
#include <osgDB/Registry>

#include <vtkCellData.h>
#include <vtkPointData.h>

#include <gtest/gtest.h>

#include <typeindex>

namespace bv::visual {
namespace {

using namespace test;

TEST(DriverFrame, TheEntitysClassChoosesTheDriverAndOthersGetAnEmptyScene)
{
    // A type_info cannot be copied into a pair, so its type_index stands for the driver class.
    const std::pair<std::unique_ptr<EntityBase>, std::type_index> cases[] = {
        {std::make_unique<EntityVisCartesianFaceScalar>(), typeid(VtkDriverCartesianFaceScalar)},
        {std::make_unique<EntityVisUnstructuredScalarVolume>(), typeid(VtkDriverUnstructuredScalarVolume)},
        {std::make_unique<EntityVisUnstructuredScalarSurface>(), typeid(VtkDriverUnstructuredScalarSurface)},
        {std::make_unique<EntityVisUnstructuredVectorVolume>(), typeid(VtkDriverUnstructuredVectorVolume)},
        {std::make_unique<EntityVisUnstructuredVectorSurface>(), typeid(VtkDriverUnstructuredVectorSurface)},
        {std::make_unique<EntityResultFarfield>(), typeid(VtkDriverFarfield)},
        {std::make_unique<EntityVis2D3D>(), typeid(VtkDriverGeneric)},
    };
    for (const auto& [entity, driver] : cases) {
        const std::unique_ptr<VtkDriver> chosen = VtkDriverFactory::createDriver(*entity);
        // Dereferencing inside typeid gives the class of the object itself, not VtkDriver. The
        // match is exact: a class derived from the expected driver would fail here.
        EXPECT_EQ(std::type_index(typeid(*chosen)), driver) << entity->getClassName();
    }

    // Neither settings nor an item are given, so the generic driver has to manage without both.
    VtkDriverGeneric generic;
    std::string ramp;
    // The bytes are read back before the checks, so these hold for the serialised scene and not
    // just for nodes in memory.
    const osg::ref_ptr<osg::Node> scene = readScene(generic.buildNode(nullptr, ramp));
    ASSERT_NE(dynamic_cast<osg::Switch*>(scene.get()), nullptr);
    EXPECT_EQ(scene->asGroup()->getNumChildren(), 0u);
    EXPECT_EQ(ramp, "");
}

TEST(DriverFrame, WithoutTheSceneWriterABuildFailsInPlaceOfStoringAnEmptyScene)
{
    osgDB::Registry& registry = *osgDB::Registry::instance();
    // This reference keeps the writer alive once the registry has dropped its own, so the same
    // object can be added again at the end.
    const osg::ref_ptr<osgDB::ReaderWriter> writer = registry.getReaderWriterForExtension("osgb");
    // Asserted before anything is changed, so a failure here leaves the registry as it was.
    ASSERT_TRUE(writer);
    const osgDB::FilePathList paths = registry.getLibraryFilePathList();
    registry.removeReaderWriter(writer.get());
    // The registry can load plugin libraries on demand from this list, so taking out the
    // registered writer is not enough on its own.
    registry.setLibraryFilePathList("");

    // The checks from here on are EXPECTs: a failing ASSERT would return at once and leave the
    // registry without its writer for later tests in the process.
    EXPECT_FALSE(VtkDriver::canSerialise());
    VtkDriverGeneric generic;
    std::string ramp;
    EXPECT_THROW(generic.buildNode(nullptr, ramp), std::runtime_error);

    registry.setLibraryFilePathList(paths);
    registry.addReaderWriter(writer.get());
    EXPECT_TRUE(VtkDriver::canSerialise());
}

class DataSources : public testing::Test, public bv::test::TestProject {
protected:
    // The size is in bytes, not in elements. The entity is stored before it is handed over, and
    // the caller's array is no longer used afterwards.
    std::unique_ptr<EntityBinaryData> part(const void* data, size_t bytes)
    {
        auto binary = std::make_unique<EntityBinaryData>(EntityBase::createEntityUID());
        binary->setData(static_cast<const char*>(data), bytes);
        binary->storeToDataBase();
        return binary;
    }
};

/// A stored mesh and its values load once; the kind of the first cell record holds for all.
TEST_F(DataSources, AStoredResultLoadsOnceWithItsCellsAndArrays)
{
    // One array per axis: point p is (x[p], y[p], z[p]), so the four points are the origin and the
    // ends of the three unit axes.
    const double x[] = {0, 1, 0, 0}, y[] = {0, 0, 1, 0}, z[] = {0, 0, 0, 1};
    // Two records of five numbers: 3, 0, 1, 2, 5 and 4, 0, 1, 3, 10. In VTK's numbering 5 is a
    // triangle and 10 a tetrahedron, yet cell 1 is expected to be a triangle below, because the
    // first record decides.
    const int32_t cells[] = {3, 0, 1, 2, 5, 4, 0, 1, 3, 10};
    auto mesh = create<EntityResultUnstructuredMesh>();
    // Four points, two cells and the ten numbers of the cell array.
    mesh->setMeshData(4, 2, 10, part(x, sizeof x), part(y, sizeof y), part(z, sizeof z), part(cells, sizeof cells));
    mesh->storeToDataBase();

    const float potential[] = {0, 1, 2, 3};
    // Two cells take three components each, (1, 0, 0) and (0, 1, 0). The seventh number fills no
    // vector, and two tuples are expected below.
    const float field[] = {1, 0, 0, 0, 1, 0, 7};
    auto data = create<EntityResultUnstructuredMeshData>();
    data->setData(4, 2, part(potential, sizeof potential), nullptr, nullptr, part(field, sizeof field));
    data->storeToDataBase();

    auto visualisation = create<EntityVisUnstructuredScalarSurface>();
    // Both entities are stored by now, as the item is asked for by their ids and storage versions.
    DataSourceManagerItem* item =
        DataSourceManager::getDataItem(data->getEntityID(), data->getEntityStorageVersion(), mesh->getEntityID(),
                                       mesh->getEntityStorageVersion(), *visualisation);
    // The cast gives null for a null item as well as for another class, so one assertion covers
    // both.
    auto* loaded = dynamic_cast<DataSourceUnstructuredMesh*>(item);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getDataSet()->GetNumberOfCells(), 2);
    EXPECT_EQ(loaded->getDataSet()->GetCellType(1), VTK_TRIANGLE);
    EXPECT_TRUE(loaded->hasPointScalars());
    EXPECT_TRUE(loaded->hasCellVectors());
    EXPECT_FALSE(loaded->hasPointVectors());
    EXPECT_EQ(loaded->getDataSet()->GetCellData()->GetVectors()->GetNumberOfTuples(), 2);
    // VTK's order of bounds: lowest and highest x, then y, then z.
    EXPECT_EQ(loaded->getBounds(), (std::array<double, 6>{0, 1, 0, 1, 0, 1}));

    // Another visualisation of the same result takes the loaded item, whatever its mesh.
    EXPECT_EQ(
        DataSourceManager::getDataItem(data->getEntityID(), data->getEntityStorageVersion(), 0, 0, *visualisation),
        item);
    // A result without its mesh does not load, and is not kept.
    auto alone = create<EntityResultUnstructuredMeshData>();
    alone->setData(4, 0, part(potential, sizeof potential), nullptr, nullptr, nullptr);
    alone->storeToDataBase();
    EXPECT_EQ(
        DataSourceManager::getDataItem(alone->getEntityID(), alone->getEntityStorageVersion(), 0, 0, *visualisation),
        nullptr);
    EXPECT_FALSE(DataSourceManager::hasDataItem({alone->getEntityID(), alone->getEntityStorageVersion()}));
}

} // namespace
} // namespace bv::visual
