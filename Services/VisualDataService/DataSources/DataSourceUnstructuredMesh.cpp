/*
 * Builds an unstructured grid from one of two sources and records which kinds of attribute are
 * ready to show. A VTK document brings its own points and cells, and the arrays named like its
 * quantity are made active. Otherwise the mesh entity gives points and cells and the data entity
 * gives up to four value arrays. Both ways start from clear(), and the four flags are switched on
 * as attributes become active. The entities are released when the load returns, as the grid holds
 * all that is needed.
 */
#include "VisualDataService/DataSources/DataSourceUnstructuredMesh.h"

#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshVtk.h"

#include <vtkCellData.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkXMLUnstructuredGridReader.h>

#include <cstring>

namespace bv::visual {
namespace {

vtkSmartPointer<vtkDoubleArray> scalarArray(const char* name, const std::vector<float>& values)
{
    auto array = vtkSmartPointer<vtkDoubleArray>::New();
    array->SetName(name);
    array->SetNumberOfComponents(1);
    array->SetNumberOfTuples(vtkIdType(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        array->SetValue(vtkIdType(i), values[i]);
    return array;
}

/// Three floats to a tuple; a remainder of one or two is not used.
vtkSmartPointer<vtkDoubleArray> vectorArray(const char* name, const std::vector<float>& values)
{
    auto array = vtkSmartPointer<vtkDoubleArray>::New();
    array->SetName(name);
    array->SetNumberOfComponents(3);
    const size_t tuples = values.size() / 3;
    array->SetNumberOfTuples(vtkIdType(tuples));
    for (size_t i = 0; i < tuples; ++i)
        array->SetTuple3(vtkIdType(i), values[3 * i], values[3 * i + 1], values[3 * i + 2]);
    return array;
}

} // namespace

DataSourceUnstructuredMesh::DataSourceUnstructuredMesh() : m_grid(vtkSmartPointer<vtkUnstructuredGrid>::New())
{}

// The loaders only switch flags on, so the flags are reset along with the grid; otherwise a reload
// would still report attributes of the earlier grid.
void DataSourceUnstructuredMesh::clear()
{
    m_grid = vtkSmartPointer<vtkUnstructuredGrid>::New();
    m_pointScalars = m_cellScalars = m_pointVectors = m_cellVectors = false;
}

// A grid without points gives VTK's uninitialised bounds, in which each minimum lies above its
// maximum.
std::array<double, 6> DataSourceUnstructuredMesh::getBounds() const
{
    std::array<double, 6> bounds{};
    m_grid->GetBounds(bounds.data());
    return bounds;
}

// The grid must not be null. The flags follow the active attributes, so an array that is present
// but not active does not count.
void DataSourceUnstructuredMesh::setDataSet(vtkSmartPointer<vtkUnstructuredGrid> grid)
{
    m_grid = std::move(grid);
    m_pointScalars = m_grid->GetPointData()->GetScalars() != nullptr;
    m_cellScalars = m_grid->GetCellData()->GetScalars() != nullptr;
    m_pointVectors = m_grid->GetPointData()->GetVectors() != nullptr;
    m_cellVectors = m_grid->GetCellData()->GetVectors() != nullptr;
}

bool DataSourceUnstructuredMesh::loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh)
{
    // A document needs no mesh entity, so one passed along with it is ignored.
    if (auto* document = dynamic_cast<EntityResultUnstructuredMeshVtk*>(data.get()))
        return loadDocument(*document);
    auto* arrays = dynamic_cast<EntityResultUnstructuredMeshData*>(data.get());
    auto* cells = dynamic_cast<EntityResultUnstructuredMesh*>(mesh.get());
    // loadMesh clears the grid and the flags, so it has to run before loadArrays adds to them.
    if (!arrays || !cells || !loadMesh(*cells))
        return false;
    return loadArrays(*arrays);
}

bool DataSourceUnstructuredMesh::loadMesh(EntityResultUnstructuredMesh& mesh)
{
    clear();
    std::vector<double> x, y, z;
    std::vector<int32_t> records;
    uint64_t cellCount = 0;
    // Only std::invalid_argument is turned into false; other exceptions reach the caller.
    try {
        mesh.GetPointCoordData(x, y, z);
        mesh.GetCellData(cellCount, records);
    } catch (const std::invalid_argument&) {
        return false;
    }

    auto points = vtkSmartPointer<vtkPoints>::New();
    // vtkPoints stores floats by default, which would round the coordinates to single precision.
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(vtkIdType(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        points->SetPoint(vtkIdType(i), x[i], y[i], z[i]);

    // The first record decides the kind of every cell: its count, the point indices and the cell type.
    if (records.empty())
        return false;
    const int32_t nodes = records.front();
    // This limit also keeps the indices of a cell within the four places of ids.
    if (nodes != 3 && nodes != 4)
        return false;
    // A triangle takes 3 + 2 = 5 numbers (3, a, b, c, type), a tetrahedron 6. Counts and types of
    // later records are stepped over unread, so all records must be of the first one's kind.
    const size_t recordSize = size_t(nodes) + 2;
    const vtkIdType pointCount = points->GetNumberOfPoints();
    auto cells = vtkSmartPointer<vtkCellArray>::New();
    vtkIdType ids[4];
    // Stops at the stated cell count or at the last complete record, whichever comes first. With
    // 12 numbers and records of 5, cells start at 0 and 5; the next would need 10 + 5 = 15
    // numbers, so the last two are left.
    for (size_t start = 0; start + recordSize <= records.size() && cells->GetNumberOfCells() < vtkIdType(cellCount);
         start += recordSize) {
        for (int32_t i = 0; i < nodes; ++i) {
            ids[i] = records[start + 1 + size_t(i)];
            // VTK does not check point indices when a cell is inserted; a bad one would later read
            // outside the points. One such index rejects the whole mesh.
            if (ids[i] < 0 || ids[i] >= pointCount)
                return false;
        }
        cells->InsertNextCell(nodes, ids);
    }
    // The member grid is filled only here, after each cell has passed, so a rejected mesh leaves
    // it empty.
    m_grid->SetPoints(points);
    m_grid->SetCells(nodes == 3 ? VTK_TRIANGLE : VTK_TETRA, cells);
    return true;
}

bool DataSourceUnstructuredMesh::loadArrays(EntityResultUnstructuredMeshData& data)
{
    const EntityResultUnstructuredMeshData::Values values = data.getData();
    // A mesh without a single value counts as a failed load, as there would be nothing to show on
    // it.
    if (values.pointScalar.empty() && values.pointVector.empty() && values.cellScalar.empty() &&
        values.cellVector.empty())
        return false;
    if (!values.pointScalar.empty()) {
        m_grid->GetPointData()->SetScalars(scalarArray("PointScalar", values.pointScalar));
        m_pointScalars = true;
    }
    if (!values.cellScalar.empty()) {
        m_grid->GetCellData()->SetScalars(scalarArray("CellScalar", values.cellScalar));
        m_cellScalars = true;
    }
    // AddArray only stores the array. It becomes what GetVectors() returns through
    // SetActiveVectors, which finds it by the name given here.
    if (!values.pointVector.empty()) {
        m_grid->GetPointData()->AddArray(vectorArray("PointVector", values.pointVector));
        m_grid->GetPointData()->SetActiveVectors("PointVector");
        m_pointVectors = true;
    }
    if (!values.cellVector.empty()) {
        m_grid->GetCellData()->AddArray(vectorArray("CellVector", values.cellVector));
        m_grid->GetCellData()->SetActiveVectors("CellVector");
        m_cellVectors = true;
    }
    return true;
}

// Fails only when there are no bytes. True does not mean that the quantity was found: if no array
// bears its name, the load succeeds with all four flags off.
bool DataSourceUnstructuredMesh::loadDocument(EntityResultUnstructuredMeshVtk& data)
{
    clear();
    std::string quantity;
    EntityResultUnstructuredMeshVtk::eQuantityType type = EntityResultUnstructuredMeshVtk::Scalar;
    std::vector<char> bytes;
    data.getData(quantity, type, bytes);
    if (bytes.empty())
        return false;

    auto reader = vtkSmartPointer<vtkXMLUnstructuredGridReader>::New();
    reader->ReadFromInputStringOn();
    // The text ends at the first zero byte or, without one, at the end of the buffer: 100 bytes
    // with the first zero at index 80 give 80 characters.
    reader->SetInputString(std::string(bytes.data(), strnlen(bytes.data(), bytes.size())));
    reader->Update();
    // The smart pointer takes its own reference, so the grid outlives the reader.
    m_grid = reader->GetOutput();

    // Arrays may have no name, hence the null test before the comparison. The quantity type
    // decides whether a match becomes the active scalars or the active vectors; for another type
    // nothing is activated and no flag is set.
    const auto activate = [&](vtkDataSetAttributes* attributes, bool& scalars, bool& vectors) {
        for (int i = 0; i < attributes->GetNumberOfArrays(); ++i) {
            const char* name = attributes->GetArrayName(i);
            if (!name || quantity != name)
                continue;
            if (type == EntityResultUnstructuredMeshVtk::Scalar) {
                attributes->SetActiveScalars(name);
                scalars = true;
            } else if (type == EntityResultUnstructuredMeshVtk::Vector) {
                attributes->SetActiveVectors(name);
                vectors = true;
            }
        }
    };
    // Cells and points are searched independently, so a name found in both sets the flags of both.
    activate(m_grid->GetCellData(), m_cellScalars, m_cellVectors);
    activate(m_grid->GetPointData(), m_pointScalars, m_pointVectors);
    return true;
}

} // namespace bv::visual
