/*
 * Creates an entity of a given class and fills it with sample values. The values come from rules,
 * each a function for one class that is skipped when the entity is of another. createSampleEntity
 * sets ID, model state and name first, then runs the rules in list order, so one entity can be
 * filled by several rules and later ones build on what earlier ones left. Some rules also store a
 * second entity in the database, under the model state of the one they fill.
 */
#include "EntitySamples.h"

#include "BVBlockEntities/Blocks/DiagramEntity.h"
#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVCADEntities/Annotations/EntityFaceAnnotation.h"
#include "BVCADEntities/Ports/EntityRangePort.h"
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCADEntities/Shapes/GeometryOperations.h"
#include "BVCADEntities/SmartParts/EntitySmartPart.h"
#include "BVModelEntities/Annotations/EntityAnnotation.h"
#include "BVModelEntities/Annotations/EntityAnnotationData.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianFace.h"
#include "BVModelEntities/Compare/EntityProjectCompare.h"
#include "BVModelEntities/Compare/EntityProjectCompareEntries.h"
#include "BVModelEntities/DataImport/EntityBatchImporter.h"
#include "BVModelEntities/DataImport/EntityDatabaseIndexManipulator.h"
#include "BVModelEntities/DataImport/EntityDatasetImporterCSV.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataCategorization.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataPreviewTable.h"
#include "BVModelEntities/DataImport/EntityParameterizedDataTable.h"
#include "BVModelEntities/DataImport/EntityTableSelectedRanges.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Files/EntityFile.h"
#include "BVModelEntities/Files/EntityFileImage.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/General/EntityCoordinates2D.h"
#include "BVModelEntities/Measurements/EntityMDFChannel.h"
#include "BVModelEntities/Measurements/EntityMDFChannelData.h"
#include "BVModelEntities/Meshes/MeshItem.h"
#include "BVModelEntities/Meshes/MeshNodeTable.h"
#include "BVModelEntities/Metadata/EntityDatasetInfo.h"
#include "BVModelEntities/Metadata/EntityMetadataCampaign.h"
#include "BVModelEntities/Metadata/EntityMetadataSeries.h"
#include "BVModelEntities/Plots/EntityResult1DCurve.h"
#include "BVModelEntities/Plots/EntityResult1DPlot.h"
#include "BVModelEntities/ResultTables/EntityResultTable.h"
#include "BVModelEntities/ResultTables/EntityResultTableData.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/ResultTables/EntityResultTextData.h"
#include "BVModelEntities/Results/EntityResult3DData.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshVtk.h"
#include "BVModelEntities/Results/EntityResultVtkComplex.h"
#include "BVModelEntities/Results/EntityResultVtkTime.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/Setup/EntityCoordinateSystem.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityParameter.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Solvers/EntitySignalType.h"
#include "BVModelEntities/Solvers/EntitySolverCircuitSimulator.h"
#include "BVModelEntities/Solvers/EntitySolverDataProcessing.h"
#include "BVModelEntities/Solvers/EntitySolverFDTD.h"
#include "BVModelEntities/Solvers/EntitySolverFITTD.h"
#include "BVModelEntities/Solvers/EntitySolverMonitor.h"
#include "BVModelEntities/Solvers/EntitySolverOpenEMS.h"
#include "BVModelEntities/Solvers/EntitySolverPort.h"
#include "BVModelEntities/Solvers/EntitySolverPyrit.h"
#include "BVModelEntities/Solvers/FiniteElementSolver.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetFace.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetInfo.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItem.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetItemData.h"
#include "BVModelEntities/Vectors/EntityCartesianVector.h"
#include "BVModelEntities/Vectors/EntityCompressedVector.h"
#include "BVModelEntities/Visualisations/EntityVis2D3D.h"
#include "Support/Project/TestProject.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp_Explorer.hxx>

namespace bv::test {

namespace {

/// Fills entities of the class that it takes, or of one derived from it, and passes over all others.
class SampleRule {
public:
    // Lets a plain lambda stand in a list of rules. std::function deduces its signature from the
    // lambda's call operator, and the parameter type there picks the class for the constructor
    // below. A generic lambda would not compile here, as it has no single signature.
    template <class Fill>
    SampleRule(Fill fill) : SampleRule(std::function(fill))
    {}

    // The cast looks at the actual object, so a rule for a base class also fills its derived
    // classes. That is how the EntityGeometry rule reaches an EntitySmartPart.
    template <class Class>
    SampleRule(std::function<void(Class&)> fill)
        : m_apply([fill](EntityBase& entity) {
              if (auto* match = dynamic_cast<Class*>(&entity))
                  fill(*match);
          })
    {}

    void apply(EntityBase& entity) const { m_apply(entity); }

private:
    std::function<void(EntityBase&)> m_apply;
};

// The class has to be named, as it cannot be deduced from the arguments. These are captured by
// copy because the rule runs after this function has returned; a string literal is captured as a
// pointer, which stays valid throughout the program.
template <class Class, class... Arguments>
SampleRule withProperties(Arguments... arguments)
{
    return [=](Class& entity) { entity.createProperties(arguments...); };
}

// Cell picks the table class as well as the value: withCells(1.0 / 3) fills a table of double and
// passes over one of int32_t. One header and one cell are set, and the header is not ASCII, so in
// UTF-8 it takes more bytes than characters.
template <class Cell>
SampleRule withCells(Cell value)
{
    return [=](EntityResultTableData<Cell>& table) {
        table.setNumberOfColumns(2);
        table.setNumberOfRows(3);
        table.setHeaderText(1, "φ");
        table.setValue(2, 1, value);
    };
}

std::unique_ptr<EntityBinaryData> createSampleBytes()
{
    auto data = std::make_unique<EntityBinaryData>();
    // The length has to be given, since the fourth byte is zero and a length found by searching
    // for the end would be 3 instead of 8.
    data->setData("abc\0defg", 8);
    return data;
}

/// Stored beside the entity, in its model state.
std::unique_ptr<EntityBinaryData> createStoredBytes(const EntityBase& owner, const std::string& bytes)
{
    auto data =
        std::make_unique<EntityBinaryData>(EntityBase::createEntityUID(), nullptr, nullptr, owner.getModelState());
    data->setData(bytes.data(), bytes.size());
    // Stored before it is returned: the file rule drops the object at the end of its statement,
    // and the stored copy has to outlast it.
    data->storeToDataBase();
    return data;
}

std::vector<SampleRule> getMeshRules()
{
    return {
        withProperties<EntityMeshTet>("Materials", 5),
        withProperties<EntityMeshCartesian>("Materials", 5),
        [](MeshNodeTable& nodes) {
            nodes.setNumberOfNodes(3);
            nodes.setNodeCoordY(2, 0.1);
        },
        [](MeshItem& item) {
            item.setColor(0.1, 0.2, 0.3);
            item.setNumberFaces(2);
            item.setFace(1, -7);
            item.getBoundingBox().extend(1, 2, 3);
        },
        [](EntityMeshTetFace& face) {
            face.setNumberTriangles(1);
            face.getTriangle(0) = TetMeshElement({4, 5, 6});
            face.addAnnotation(true, 9);
        },
        [](EntityMeshTetFaceData& list) { list.setFace(7, std::make_unique<EntityMeshTetFace>()); },
        [](EntityMeshTetData& mesh) {
            mesh.setNumberOfNodes(4);
            mesh.setFace(7, std::make_unique<EntityMeshTetFace>());
        },
        [](EntityMeshTetItem& item) {
            item.setNumberTets(1);
            item.setNumberTetEdges(6);
        },
        [](EntityMeshTetItemDataTets& tets) {
            tets.setNumberTets(2);
            tets.setNumberOfTetNodes(1, 10);
            tets.setTetNode(1, 9, 77);
        },
        [](EntityMeshTetItemDataTetedges& edges) { edges.setNumberEdges(2); },
        [](EntityMeshTetItemDataFaces& faces) { faces.setNumberFaces(2); },
        [](EntityMeshTetInfo& info) { info.addVolumeData(1, 2); },
        [](EntityMeshCartesianData& mesh) {
            mesh.getMeshLinesY() = {0, 0.1, 1};
            mesh.getMeshNodes()->setNumberOfNodes(1);
            mesh.setDmuMatrix(std::make_unique<EntityCartesianVector>());
        },
        [](EntityMeshCartesianFaceList& list) { list.setFace(7, std::make_unique<EntityMeshCartesianFace>()); },
        [](EntityMeshCartesianFace& face) {
            face.setType(EntityMeshCartesianFace::POINTS);
            face.setNumberCellFaces(2);
            face.setCellFace(1, 4, 5, 6, -1);
        },
        [](EntityAnnotation& annotation) { annotation.addPoint(1, 2, 3, 0, 0.5, 1); },
        [](EntityAnnotationData& annotation) {
            annotation.addPoint(1, 2, 3, 0, 0.5, 1);
            annotation.addTriangle(1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0.5, 1);
        },
        [](EntityCompressedVector& vector) {
            // A run of three equal values, two single ones and a run of two, so repeated and
            // unrepeated values both occur, and a run lies at either end. 2e-300 would become 0 as
            // a float.
            vector.setValues({1, 1, 1, 0.1, 2e-300, 4, 4});
        },
    };
}

// Among the cell values, INT64_MAX is 2^63 - 1, which a double would round to 2^63; 1.0 / 3 comes
// back unchanged from text only if enough digits are written; and the quote in the string has to
// be escaped in JSON.
std::vector<SampleRule> getResultRules()
{
    return {
        withProperties<EntityResult1DCurve>(),
        withProperties<EntityResult1DPlot>(),
        withProperties<EntityVis2D3D>(),
        withProperties<EntityResultTable<double>>(),
        withCells<int32_t>(-5),
        withCells<int64_t>(INT64_MAX),
        withCells(1.0 / 3),
        withCells<std::string>("a\"b"),
        [](EntityResultText& text) { text.setText("Solved"); },
        [](EntityResultTextData& text) { text.setText("25 °C\n"); },
        [](EntityResult3DData& field) {
            // Each call makes a new vector, because a unique_ptr can hand its object over just
            // once and three are needed.
            const auto component = [] { return std::make_unique<EntityCompressedVector>(); };
            field.SetVectorData(component(), component(), component());
            field.setMeshData(1, 2);
        },
        [](EntityResultUnstructuredMesh& mesh) {
            mesh.setMeshData(1, 1, 2, createSampleBytes(), createSampleBytes(), createSampleBytes(),
                             createSampleBytes());
        },
        [](EntityResultUnstructuredMeshData& field) {
            field.setData(2, 0, createSampleBytes(), nullptr, nullptr, nullptr);
        },
        [](EntityResultUnstructuredMeshVtk& field) { field.setData("E", field.Vector, createSampleBytes()); },
        [](EntityResultVtkComplex& field) {
            field.setComplexData("E", field.VectorMagnitudePhase, createSampleBytes(), createSampleBytes());
        },
        [](EntityResultVtkTime& field) {
            field.setTimeData("E", {{1, 2}, {3, 4}}, {0, 1e-9});
        },
    };
}

std::vector<SampleRule> getSetupRules()
{
    using Categorization = EntityParameterizedDataCategorization;
    // EntityParameter, EntityDatasetInfo and EntityTableSelectedRanges are matched here and again
    // further down. The list order makes createProperties run first, so addDependency,
    // setActiveFilters, setTableProperties and setRange work on entities that have their
    // properties. Moving the property rules down would undo that.
    return {
        withProperties<EntityCoordinateSystem>(),
        withProperties<EntityMaterial>(),
        withProperties<EntityParameter>(),
        withProperties<EntityUnits>(),
        withProperties<EntitySignalType>(),
        withProperties<EntitySolverMonitor>(),
        withProperties<EntitySolverPort>("Signals", 5, "Signals/Pulse", 6),
        withProperties<EntitySolverCircuitSimulator>("Circuits", 5),
        withProperties<EntitySolverDataProcessing>("Pipelines", 5),
        withProperties<EntitySolverFDTD>("Meshes", 5, "", invalidUID),
        withProperties<EntitySolverFITTD>("Meshes", 5, "Meshes/Grid", 6),
        withProperties<EntitySolverOpenEMS>("Meshes", 5, "Meshes/Grid", 6),
        withProperties<EntitySolverPyrit>("Meshes", 5, "Meshes/Tets", 6, "Scripts", 7, "", invalidUID),
        withProperties<FiniteElementSolver>("Meshes", 5, "Meshes/Tets", 6),
        withProperties<EntityBatchImporter>(),
        withProperties<EntityDatabaseIndexManipulator>("Project"),
        withProperties<EntityDatasetImporterCSV>("Schemas", 5),
        withProperties<EntityDatasetInfo>("Project", 5, 6),
        withProperties<EntityParameterizedDataTable>(TableCfg::TableHeaderMode::FirstColumn),
        withProperties<EntityTableSelectedRanges>("Scripts", 5, "", invalidUID, "float"),
        withProperties<EntityProjectCompare>(),
        withProperties<EntityProjectCompareEntry>(),
        [](EntityParameter& parameter) { parameter.addDependency(8, "Xmin", "Dimensions"); },
        [](EntityFile& file) {
            file.setFileProperties("C:\\Data", "a.txt", "txt");
            // The text holds a degree sign, a semicolon, quotes, a bare line feed and a CRLF, so
            // code that splits at separators or normalises line ends would change it. The bytes go
            // into an entity of their own, with the model state of the file.
            file.setDataEntity(*createStoredBytes(file, "25 °C;\"a\nb\"\r\n"));
        },
        [](EntityFileImage& image) { image.setImageFormat(ImageFileFormat::JPEG); },
        [](EntityFileText& text) { text.setTextEncoding(TextEncoding::ISO88591); },
        [](EntityDatasetInfo& info) {
            info.setActiveFilters({{"Series~Frequency", ">", "1e9", "double", "Hz"}});
        },
        [](EntityTableSelectedRanges& range) {
            range.setTableProperties("Tables/Measured", 9, "First row");
            range.setRange(TableRange(2, 1, 4, 3));
            range.setBatchingPriority(3);
        },
        [](EntityMDFChannel& channel) {
            // The samples live in an entity of their own, and the channel is given just its ID.
            // They have to be stored before the rule ends, as the local object goes with it.
            EntityMDFChannelData samples(EntityBase::createEntityUID(), nullptr, nullptr, channel.getModelState());
            samples.setSamples({0.1, -1e300});
            samples.storeToDataBase();
            channel.setDataEntityID(samples.getEntityID());
        },
        [](EntityMetadataCampaign& entity) {
            MetadataCampaign campaign;
            campaign.setCampaignName("Antenna");
            JsonDocument metadata;
            metadata.fromJson(R"({"Site":{"Room":"Lab 2","Height":1.25},"Runs":3})");
            campaign.setMetadata(std::move(metadata));
            entity.setCampaign(campaign);
        },
        [](EntityPythonManifest& manifest) { manifest.setText("numpy\n"); },
        [](Categorization& node) { node.CreateProperties(Categorization::DataCategorie::Quantity); },
        [](EntityParameterizedDataPreviewTable& table) {
            table.AddRangeToPreviewStatus({1, 2});
        },
        [](EntityMDFChannelData& channel) {
            channel.setSamples({0.1, -1e300});
        },
        [](EntityBinaryData& data) { data.setData("abc\0defg", 8); },
        [](EntityMetadataSeries& entity) {
            MetadataParameter frequency;
            frequency.parameterName = "Frequency";
            frequency.parameterUID = 3;
            MetadataQuantity reflection;
            reflection.quantityName = "S";
            reflection.dataDimensions = {2, 2};
            // The quantity refers to the parameter by ID, so this 3 has to equal the parameterUID
            // set above.
            reflection.dependingParameterIds = {3};
            entity.getSeries().addParameter(frequency);
            entity.getSeries().addQuantity(reflection);
        },
    };
}

std::vector<SampleRule> getShapeAndBlockRules()
{
    return {
        [](EntityBrep& brep) {
            // Copies of a kernel shape share their TShape, so clearing the flag through the
            // explorer's face changes the body that the entity holds.
            brep.setBrep(BRepPrimAPI_MakeBox(1, 2, 3));
            // The kernel writes this flag and clears it when reading.
            for (TopExp_Explorer face(brep.getBrep(), TopAbs_FACE); face.More(); face.Next())
                face.Current().TShape()->Checked(false);
        },
        [](EntityFacetData& facets) {
            TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3);
            GeometryOperations::facetEntity(box, nullptr, 0.1, facets.getNodeVector(), facets.getTriangleList(),
                                            facets.getEdgeList(), facets.getFaceNameMap(), facets.getErrorString());
        },
        [](EntityGeometry& body) {
            // A port is set up by createShape, other bodies by createProperties. The latter is
            // virtual, so a smart part also adds its own parameters here, such as the harness's
            // "Cable radius".
            if (auto* port = dynamic_cast<EntityRangePort*>(&body))
                port->createShape(0.1, 1e-6);
            else
                body.createProperties(1, 2, 3, "Geometry", 5, "Materials", 6);
            // The shape comes before the facets, since a smart part's facetEntity does nothing
            // without one.
            body.setBrep(BRepPrimAPI_MakeBox(1, 2, 3));
            body.facetEntity();
        },
        [](EntitySmartPart& part) { part.getData()->setData("<Harness/>", 10); },
        [](EntityFaceAnnotation& annotation) {
            annotation.setText("Port", 1, 2, 3, 0, 0, 1, 1, 0, 0);
            annotation.renewFacets();
        },
        withProperties<EntityBlockConnection>(),
        [](DiagramEntity& item) { item.setGraphicsPickerKey("Picker"); },
        [](EntityBlock& block) {
            // The position is a separate entity in the same model state. It is stored before the
            // block refers to it, because the local object is gone after the rule.
            EntityCoordinates2D position(EntityBase::createEntityUID(), nullptr, nullptr, block.getModelState());
            position.storeToDataBase();
            block.setCoordinateEntity(position);
            block.createProperties();
        },
    };
}

} // namespace

// className has to be one that the factory knows. A class that no rule matches comes back with ID,
// model state and name alone. The entity itself is not stored here. The project has to outlive it,
// as the entity is given the address of the project's model state.
std::unique_ptr<EntityBase> createSampleEntity(const std::string& className, TestProject& project)
{
    std::unique_ptr<EntityBase> entity = EntityFactory::instance().create(className);
    entity->setEntityID(EntityBase::createEntityUID());
    // Set before the rules run, since some of them create further entities with the model state of
    // this one.
    entity->setModelState(&project.modelState);
    entity->setName("Folder/Item");
    // The lists are built anew on each call, so nothing carries over from one sample to the next.
    // A match does not end the search: all rules are tried.
    for (const auto& rules : {getMeshRules(), getResultRules(), getSetupRules(), getShapeAndBlockRules()}) {
        for (const SampleRule& rule : rules)
            rule.apply(*entity);
    }
    return entity;
}

} // namespace bv::test
