/*
 * Stores result and visualisation entities in a test project, loads them again and compares what
 * comes back. Bulk data such as cells, text, coordinates and field values lies in entities of its
 * own, and the result refers to it and reads it on request. Several tests alter a stored document
 * in between, so that loading meets a wrong count, a wrong type or an absent field. Visualisations
 * are judged by the message they send and the properties they show.
 */
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/ResultTables/EntityResultTable.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/Results/EntityResult3DData.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshVtk.h"
#include "BVModelEntities/Results/EntityResultVtkComplex.h"
#include "BVModelEntities/Results/EntityResultVtkTime.h"
#include "BVModelEntities/Visualisations/EntityVisCartesianFaceScalar.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVModelEntities/tests/UserEdits.h"
#include "Support/Project/TestProject.h"

#include <gmock/gmock.h>

namespace bv::test {
namespace {

class ResultEntities : public testing::Test, public TestProject {
protected:
    // Writes the bytes of the values as they lie in memory, size() * sizeof(Value) of them, so
    // Value has to be a plain type without pointers. The part is stored before it is returned, and
    // the caller passes its ownership on to the result entity.
    template <class Value>
    std::unique_ptr<EntityBinaryData> storePart(const std::vector<Value>& values)
    {
        auto part = create<EntityBinaryData>();
        part->setData(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(Value));
        part->storeToDataBase();
        return part;
    }

    // Fills two rows of three columns only in part, checks the stored cells and then reads them
    // through a reloaded table. T decides both the class name in the document and the BSON type of
    // the cells.
    template <class T>
    void expectTableToReload(const std::string& className, const T& first, const T& second, bson::Type cellType)
    {
        const std::shared_ptr data = create<EntityResultTableData<T>>();
        data->setNumberOfColumns(3);
        data->setNumberOfRows(2);
        data->setHeaderText(2, "φ");
        data->setValue(0, 1, first);
        // A row may be shorter than the table, and the cells after it keep their default value.
        // Row 2 does not exist and four cells do not fit into three columns, so both calls after
        // this one are refused.
        data->setRow(1, {second});
        EXPECT_THROW(data->setRow(2, {}), std::runtime_error);
        EXPECT_THROW(data->setRow(0, std::vector<T>(4)), std::runtime_error);
        data->storeToDataBase();
        const bson::Document stored = getDocument(*data);
        // Cells lie row by row at row * 3 + column: cell (0, 1) is at index 1 and cell (1, 0) at
        // index 3.
        EXPECT_EQ(stored["Data"].get<std::vector<T>>(), (std::vector<T>{{}, first, {}, second, {}, {}}));
        EXPECT_EQ(stored["Data"].getArray()[0].getType(), cellType);

        const auto table = create<EntityResultTable<T>>("Results/Table");
        // A table that was given no data answers with a null pointer, which callers have to check.
        EXPECT_EQ(table->getTableData(), nullptr);
        table->setTableData(data);
        // The data outlives the table that has read it.
        const auto cells = storeAndReload(*table)->getTableData();
        EXPECT_EQ(getDocument(*table)["SchemaType"].getString(), className);
        EXPECT_EQ(cells->getHeaderText(2), "φ");
        EXPECT_EQ(cells->getValue(0, 1), first);
        EXPECT_EQ(cells->getValue(1, 0), second);

        // Three rows of three columns would need 9 cells, but 6 are stored. The mismatch has to be
        // refused, or later reads would run past the end.
        updateDocument(*data, bson::document("$set", bson::document("NumberRows", 3)));
        EXPECT_THROW(reload(*table)->getTableData(), std::runtime_error);
    }
};

// The values lie where a conversion would show: the limits of the integer types, a tiny double, a
// comma that must not split a cell, and a letter outside ASCII.
TEST_F(ResultEntities, TablesOfEveryCellTypeReload)
{
    expectTableToReload<int32_t>("EntityResultTable_int32", -7, INT32_MAX, bson::Type::Int32);
    expectTableToReload<int64_t>("EntityResultTable_int64", 7, INT64_MIN, bson::Type::Int64);
    expectTableToReload<double>("EntityResultTable_double", 0.1, 1e-300, bson::Type::Double);
    expectTableToReload<std::string>("EntityResultTable_string", "a,b", "Ω", bson::Type::String);
}

TEST_F(ResultEntities, TextBeyondTheSizeOfADocumentReloadsAndComesInChunks)
{
    const auto log = create<EntityResultText>("Results/Log");
    EXPECT_EQ(log->getTextDataStorageId(), 0u);
    // At 17,000,008 bytes the text is larger than the 16 MiB that MongoDB allows for one document,
    // so it can only be stored in several pieces.
    const std::string text = "start" + std::string(17'000'000, 'x') + "end";
    log->setText(text);
    const auto reloaded = storeAndReload(*log);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, millions of
    // characters, on a failure.
    EXPECT_TRUE(reloaded->getText() == text);

    VisualisationCfg request;
    // Three characters before the end is where "end" begins, so the chunk is shorter than the
    // usual size and still counts as a chunk.
    request.setNextChunkStartIndex(text.size() - 3);
    EXPECT_EQ(reloaded->getTextConfig(request).getPlainText(), "end");
    EXPECT_TRUE(reloaded->getTextConfig(request).getIsChunk());
    request.setNextChunkStartIndex(0);
    // Limits the answer to one chunk, which is 102400 characters counted from the start index.
    request.setLoadNextChunkOnly(true);
    EXPECT_TRUE(reloaded->getTextConfig(request).getPlainText() == text.substr(0, 102400));

    // Deleting takes away the reference as well: the version in the document is 0, and a reloaded
    // entity gives an empty text instead of an error.
    reloaded->deleteTextData();
    EXPECT_EQ(storeAndReload(*reloaded)->getText(), "");
    EXPECT_EQ(getDocument(*reloaded)["TextDataVersion"].getInt64(), 0);
}

TEST_F(ResultEntities, CartesianFieldGivesEachCallerAMeshOfItsOwn)
{
    const auto createVector = [this](double value) {
        auto vector = create<EntityCompressedVector>();
        vector->setValues({value, value, 0.5});
        return vector;
    };
    const auto field = create<EntityResult3DData>();
    EXPECT_THROW(field->GetYComponentData(), std::invalid_argument);
    field->SetVectorData(createVector(1), createVector(2), createVector(3));
    // A field that has vectors but no mesh cannot be stored.
    EXPECT_THROW(field->storeToDataBase(), std::invalid_argument);

    const auto mesh = create<EntityMeshCartesianData>("Meshes/Grid/Mesh");
    mesh->getMeshLinesX() = {0.0, 1.0, 3.0};
    // Stored first, because the field refers to the mesh by its id and storage version.
    mesh->storeToDataBase();
    field->setMeshData(mesh->getEntityID(), mesh->getEntityStorageVersion());
    field->setResultType(EntityResultBase::CartesianNode);

    const auto reloaded = storeAndReload(*field);
    reloaded->LoadAllData();
    EXPECT_EQ(reloaded->getResultType(), EntityResultBase::CartesianNode);
    EXPECT_THAT(reloaded->GetXComponentData(), testing::ElementsAre(1, 1, 0.5));
    // The second round shows that a caller who takes data and releases the entity leaves the next
    // caller with full data.
    for (int round = 0; round < 2; ++round) {
        EXPECT_THAT(reloaded->GetMeshData()->getMeshLinesX(), testing::ElementsAre(0, 1, 3));
        EXPECT_THAT(reloaded->GetZComponentDataAndReleaseEntity(), testing::ElementsAre(3, 3, 0.5));
    }
}

TEST_F(ResultEntities, UnstructuredMeshReloadsUnlessItsCoordinatesDisagree)
{
    std::vector<double> x, y, z;
    const auto mesh = create<EntityResultUnstructuredMesh>();
    // Before any mesh data is set there are no coordinates to give, and the call throws instead of
    // returning empty vectors.
    EXPECT_THROW(mesh->GetPointCoordData(x, y, z), std::invalid_argument);

    const std::vector<int32_t> triangle{3, 0, 1, 2, 5};
    // Three points, one cell and five integers of cell data. The counts are passed separately from
    // the parts and have to agree with them when the mesh is read.
    mesh->setMeshData(3, 1, 5, storePart<double>({0, 1, 0}), storePart<double>({0, 0, 2}), storePart<double>({4, 4, 4}),
                      storePart(triangle));
    const auto reloaded = storeAndReload(*mesh);
    reloaded->GetPointCoordData(x, y, z);
    EXPECT_EQ((std::vector{x, y, z}), (std::vector<std::vector<double>>{{0, 1, 0}, {0, 0, 2}, {4, 4, 4}}));
    uint64_t cellCount = 0;
    std::vector<int32_t> cells;
    reloaded->GetCellData(cellCount, cells);
    EXPECT_EQ(cellCount, 1u);
    EXPECT_EQ(cells, triangle);

    // The z part holds one value for three announced points. Accepting it would leave two points
    // without a height, so reading it throws.
    mesh->setMeshData(3, 1, 5, storePart(x), storePart(y), storePart<double>({4}), nullptr);
    EXPECT_THROW(storeAndReload(*mesh)->GetPointCoordData(x, y, z), std::runtime_error);
}

TEST_F(ResultEntities, ReplacedFieldValuesLeaveNoStalePart)
{
    const auto values = create<EntityResultUnstructuredMeshData>();
    values->setData(1, 1, storePart<float>({1}), storePart<float>({2, 3, 4}), nullptr, nullptr);
    const auto reloaded = storeAndReload(*values);
    EXPECT_THAT(reloaded->getData().pointVector, testing::ElementsAre(2, 3, 4));

    // The new call passes null for the point vector that was set before. It must be dropped, or
    // old values would be drawn beside the new cell values.
    reloaded->setData(1, 1, nullptr, nullptr, storePart<float>({9}), nullptr);
    const auto replaced = storeAndReload(*reloaded)->getData();
    EXPECT_THAT(replaced.cellScalar, testing::ElementsAre(9));
    EXPECT_THAT(replaced.pointVector, testing::IsEmpty());
    // The value -1 in the document marks a part that is not there.
    EXPECT_EQ(getDocument(*reloaded)["pointVectorID"].getInt64(), -1);
}

TEST_F(ResultEntities, VtkDocumentsReloadWithTheirFactors)
{
    std::string name;
    std::vector<char> first, second;

    const auto plain = create<EntityResultUnstructuredMeshVtk>();
    // Starts with a different type than the one stored, so the comparison proves that it was read.
    auto plainType = EntityResultUnstructuredMeshVtk::Scalar;
    // The zero byte in the middle would cut the data short if it were treated as a C string.
    plain->setData("B", EntityResultUnstructuredMeshVtk::Vector, storePart<char>({'<', 0, '>'}));
    storeAndReload(*plain)->getData(name, plainType, first);
    EXPECT_EQ(std::tie(name, plainType, first),
              std::tuple("B", EntityResultUnstructuredMeshVtk::Vector, std::vector<char>{'<', 0, '>'}));

    const auto complex = create<EntityResultVtkComplex>();
    auto type = EntityResultVtkComplex::VectorMagnitudePhase;
    complex->setComplexData("E", type, storePart<char>({'m'}), storePart<char>({'p'}));
    complex->setNormalizationFactor({0.5, -2});
    const auto reloaded = storeAndReload(*complex);
    reloaded->getComplexData(name, type, first, second);
    EXPECT_EQ(std::tie(name, first, second), std::tuple("E", std::vector{'m'}, std::vector{'p'}));
    EXPECT_EQ(reloaded->getNormalizationFactor(), std::complex(0.5, -2.0));

    // Points one of the two parts to another id. The read does not throw but clears the name,
    // which still held "E" from the read above, so callers have to check for an empty name.
    updateDocument(*complex, bson::document("$set", bson::document("vtkDataIDArg", UID{77})));
    reload(*complex)->getComplexData(name, type, first, second);
    EXPECT_EQ(name, "");
    const bson::Document older = without(without(getDocument(*complex), "normFactor_real"), "normFactor_imag");
    // A document without the two factor fields loads with 1, which leaves the values unscaled.
    EXPECT_EQ(entityCast<EntityResultVtkComplex>(restore(older))->getNormalizationFactor(), 1.0);

    const auto series = create<EntityResultVtkTime>();
    series->setTimeData("H", {{1, 2}, {3, 4}}, {0.0, 1e-9});
    EXPECT_EQ(storeAndReload(*series)->getDataList(), (EntityVersions{{1, 2}, {3, 4}}));
    // Two ids with a single version cannot be paired, so loading itself already fails.
    updateDocument(*series, bson::document("$set", bson::document("vtkDataVersion", bson::array(2))));
    EXPECT_ANY_THROW(reload(*series));
}

TEST_F(ResultEntities, VisualisationAnnouncesWhatItCouldRead)
{
    const auto view = create<EntityVis2D3D>("Results/Field");
    view->setSource(1, 2);
    view->setMesh(3, 4);
    view->setUnit("V/m");
    view->storeToDataBase();
    // Puts text where a number is expected and a number where text is expected. Only what depends
    // on these fields falls back: the mesh becomes 0 with version 0 and the colour ramp is empty,
    // while source and unit keep their values.
    updateDocument(*view, bson::document("$set", bson::document("meshID", "none", "colorRampData", 5)));

    const auto reloaded = reload(*view);
    EXPECT_EQ(reloaded->getUnit(), "V/m");
    reloaded->addVisualizationNodes();
    // An assertion, since the next line reads the first message.
    ASSERT_THAT(observer.getActions(), testing::ElementsAre("UI.View.Node.AddVis2D3D"));
    EXPECT_THAT(observer.messages[0].content.toJson(),
                testing::HasSubstr(R"("Model.Entities.SourceID":1,"Model.Entities.SourceVersion":2,)"
                                   R"("Model.Entities.ColorRamp":"","Model.Entities.MeshID":0,)"
                                   R"("Model.Entities.MeshVersion":0,"Model.Item.IsHidden":false)"));
}

TEST(FieldVisualisation, OffersThePlaneOnlyWhileItIsDrawnOnIt)
{
    using testing::Contains, testing::Not;
    // Taking the base class by reference keeps the concrete type of the view passed in, where a
    // copy would cut it down to the base.
    const auto check = [](EntityVis2D3D&& view, const std::string& spatialType) {
        view.createProperties();
        choose(view, "Type", "2D Contour");
        view.updateFromProperties();
        EXPECT_THAT(getVisibleNames(view), testing::IsSupersetOf({"Normal", "Center Z", "Show Isolines"}));
        choose(view, "Type", spatialType);
        // Leaving the 2D type hides the plane and returns true. The second call below has nothing
        // left to hide and returns false.
        EXPECT_TRUE(view.updateFromProperties());
        EXPECT_THAT(getVisibleNames(view), Not(Contains("Normal")));
        EXPECT_FALSE(view.updateFromProperties());
        view.setGlobalRange(0.5, 7.0);
        EXPECT_EQ(PropertyHelper::getDoublePropertyValue(&view, "Global Max"), 7.0);
    };
    check(EntityVisUnstructuredScalarVolume(), "Isosurface");
    check(EntityVisUnstructuredVectorVolume(), "3D Arrows");
    check(EntityVisVtkVectorVolumeComplex(), "3D Arrows");
    check(EntityVisVtkVectorVolumeTime(), "3D Arrows");

    EntityVisUnstructuredScalarSurface surface;
    surface.createProperties();
    // A surface never draws on a plane, so the property does not exist at all here and is not
    // merely hidden.
    EXPECT_FALSE(surface.getProperties().propertyExists("Normal"));

    EntityVisCartesianFaceScalar faces;
    faces.createProperties();
    // With Y as the normal only the plane index for that direction is shown.
    choose(faces, "Normal", "Y");
    faces.updateFromProperties();
    EXPECT_THAT(getVisibleNames(faces), testing::ElementsAre("Autoscale", "Logscale", "Normal", "Plane index Y"));
}

} // namespace
} // namespace bv::test
