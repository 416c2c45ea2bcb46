/*
 * Follows one large scene from the driver to the viewer: a noisy triangle sheet is drawn as a
 * contour, stored through Application::storeScene, looked up in the database and loaded again by a
 * viewer node. The database document must refer to a file and hold no inline data. What the viewer
 * shows must equal what the driver built, vertex for vertex and colour for colour.
 */
#include "SceneFixtures.h"

#include "VisualDataService/Application/Application.h"
#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"
#include "VisualDataService/Drivers/VtkDriverUnstructuredScalar.h"

#include "BVDataStorage/Connection/StorageNames.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVViewer/Scene/SceneNodeVTK.h"
#include "Support/Project/TestProject.h"

#include <osg/Group>

#include <gtest/gtest.h>

#include <vtkCellType.h>
#include <vtkPoints.h>

#include <random>

namespace bv::visual {
namespace {

using namespace test;

class StoredScenes : public testing::Test, public bv::test::TestProject {};

/// A field picture too large for one document is stored as a file beside the project, and the viewer's own node
/// reads it back whole.
TEST_F(StoredScenes, ASceneAboveTheInlineLimitReachesTheViewerAsAFile)
{
    // A sheet of triangles whose scattered heights and values leave the writer's compression little to gain.
    constexpr int n = 640;
    // The fixed seed repeats the same random sequence in each run. With n = 640 the sheet has
    // 409600 points and 2 * 639 * 639 = 816642 triangles.
    std::mt19937 random(17);
    std::uniform_real_distribution<double> jitter(-1e-3, 1e-3);
    auto sheet = vtkSmartPointer<vtkUnstructuredGrid>::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    // Points go in row by row, so the point in column i of row j has the index j * n + i, which
    // the cells below count on.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            points->InsertNextPoint(double(i) / (n - 1), double(j) / (n - 1), jitter(random));
    sheet->SetPoints(points);
    for (vtkIdType j = 0; j + 1 < n; ++j) {
        for (vtkIdType i = 0; i + 1 < n; ++i) {
            const vtkIdType corner = j * n + i;
            // Each square is split along the diagonal from corner to corner + n + 1, and both
            // halves run the same way round, so that their normals agree.
            const vtkIdType lower[] = {corner, corner + 1, corner + n + 1},
                            upper[] = {corner, corner + n + 1, corner + n};
            sheet->InsertNextCell(VTK_TRIANGLE, 3, lower);
            sheet->InsertNextCell(VTK_TRIANGLE, 3, upper);
        }
    }
    // The values draw on the same generator as the heights, continuing its sequence, so they are
    // noise of their own.
    setPointScalars(sheet, [&](const double* p) { return p[0] + p[1] + jitter(random); });
    DataSourceUnstructuredMesh item;
    item.setDataSet(sheet);
    auto entity = create<EntityVisUnstructuredScalarSurface>("Solvers/GetDP1/Results/Potential/Surface");
    entity->createProperties();
    setProperty(*entity, "Type", "2D Contour");
    setProperty(*entity, "Show Isolines", false);
    setProperty(*entity, "Colour Resolution", 50);

    VtkDriverUnstructuredScalarSurface driver;
    const BuiltScene scene = buildScene(driver, *entity, &item);
    // Guards the premise: a scene within the inline limit would leave the file path untested.
    ASSERT_GT(scene.bytes.size(), EntityBinaryData::maxInlineSize);

    // The ID and the version together select the document, so both go into the query and later to
    // the viewer node.
    const auto [dataID, dataVersion] = Application::storeScene(scene.bytes, EntityBase::createEntityUID());
    const std::optional<bson::Document> stored = collection.findOne(
        bson::document(DataStorageAPI::c_entityIdKey, dataID, DataStorageAPI::c_versionKey, dataVersion));
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)["file"]);
    EXPECT_FALSE((*stored)["data"]);

    viewer::SceneNodeVTK node;
    ASSERT_TRUE(node.isVisible());
    node.setDataFromStorage(collectionName, dataID, dataVersion, scene.colorRamp);
    ASSERT_EQ(node.getShapeNode()->getNumChildren(), 1u);
    const SceneContent shown = collect(*node.getShapeNode()->getChild(0));
    EXPECT_EQ(shown.geometries, scene.content.geometries);
    // The counts are compared first, so that a loss of vertices is reported as two numbers and
    // ends the test before the long lists are compared.
    ASSERT_EQ(shown.vertices.size(), scene.content.vertices.size());
    // Exact equality is meant: storing and reading back may not round a single coordinate.
    EXPECT_EQ(shown.vertices, scene.content.vertices);
    EXPECT_EQ(shown.colours, scene.content.colours);
}

} // namespace
} // namespace bv::visual
