#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

#include "BVModelEntities/Results/EntityResultBase.h"

#include <vtkRectilinearGrid.h>
#include <vtkSmartPointer.h>

#include <array>
#include <vector>

class EntityMeshCartesianData;

namespace bv::visual {

/// A vector field at the nodes or cells of a Cartesian mesh, as a rectilinear grid with point vectors.
class DataSourceResult3D : public DataSourceManagerItem, public EntityResultBase {
public:
    DataSourceResult3D();

    bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) override;

    /// Throws std::invalid_argument "Not supported result type" unless the result type is that of a node or cell
    /// field. The near corner lies a thousandth of the smallest line step inside the first lines.
    void setUpGrid(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z);
    void setVectors(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z);

    vtkRectilinearGrid* getGrid() const { return m_grid; }
    const std::array<double, 3>& getNearCorner() const { return m_near; }
    const std::array<double, 3>& getFarCorner() const { return m_far; }

private:
    vtkSmartPointer<vtkRectilinearGrid> m_grid;
    std::array<double, 3> m_near{};
    std::array<double, 3> m_far{};
};

} // namespace bv::visual
