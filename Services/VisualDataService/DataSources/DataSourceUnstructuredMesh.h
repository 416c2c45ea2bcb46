#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

#include <vtkSmartPointer.h>
#include <vtkUnstructuredGrid.h>

#include <array>

class EntityResultUnstructuredMesh;
class EntityResultUnstructuredMeshData;
class EntityResultUnstructuredMeshVtk;

namespace bv::visual {

/// Triangles or tetrahedra with scalars and vectors at their points or cells: a stored mesh with its value arrays,
/// or a VTK document with the array of one quantity.
class DataSourceUnstructuredMesh : public DataSourceManagerItem {
public:
    DataSourceUnstructuredMesh();

    bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) override;

    /// Takes a grid whose active attributes are those to show.
    void setDataSet(vtkSmartPointer<vtkUnstructuredGrid> grid);

    vtkUnstructuredGrid* getDataSet() const { return m_grid; }
    bool hasPointScalars() const { return m_pointScalars; }
    bool hasCellScalars() const { return m_cellScalars; }
    bool hasPointVectors() const { return m_pointVectors; }
    bool hasCellVectors() const { return m_cellVectors; }
    /// Minimum and maximum per axis.
    std::array<double, 6> getBounds() const;

private:
    void clear();
    bool loadMesh(EntityResultUnstructuredMesh& mesh);
    bool loadArrays(EntityResultUnstructuredMeshData& data);
    bool loadDocument(EntityResultUnstructuredMeshVtk& data);

    vtkSmartPointer<vtkUnstructuredGrid> m_grid;
    bool m_pointScalars = false;
    bool m_cellScalars = false;
    bool m_pointVectors = false;
    bool m_cellVectors = false;
};

} // namespace bv::visual
