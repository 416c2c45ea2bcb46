#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

#include "BVCore/Types/UID.h"

#include <vtkRectilinearGrid.h>
#include <vtkSmartPointer.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace bv::visual {

/// A vector field over time: one rectilinear grid document for each step. The grid of the step nearest to the time
/// that a build asks for is read when it is asked for.
class DataSourceVtkTime : public DataSourceManagerItem {
public:
    DataSourceVtkTime();

    bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) override;
    void setSteps(std::string quantity, std::vector<std::pair<UID, UID>> steps, std::vector<double> times,
                  double scaleFactor);

    /// Reads the step nearest to the time, the earlier of two equally near. Throws std::runtime_error when that step
    /// cannot be read, and then keeps the grid and the time it had, so that the next request tries again.
    void setTime(double time);
    double getCurrentTime() const { return m_currentTime; }

    /// Empties the grid and clears the flags.
    void reset();

    vtkRectilinearGrid* getGrid() const { return m_grid; }
    const std::string& getQuantityName() const { return m_quantity; }
    double getScaleFactor() const { return m_scaleFactor; }
    bool hasPointVectors() const { return m_pointVectors; }
    bool hasCellVectors() const { return m_cellVectors; }

    /// The grid's bounds times the scale factor.
    double getXmin() const { return bound(0); }
    double getXmax() const { return bound(1); }
    double getYmin() const { return bound(2); }
    double getYmax() const { return bound(3); }
    double getZmin() const { return bound(4); }
    double getZmax() const { return bound(5); }

private:
    double bound(int index) const;
    void readStep(const std::string& document);

    vtkSmartPointer<vtkRectilinearGrid> m_grid;
    double m_scaleFactor = 1.0;
    std::string m_quantity;
    std::vector<std::pair<UID, UID>> m_steps;
    std::vector<double> m_times;
    double m_currentTime = -1.0;
    bool m_pointVectors = false;
    bool m_cellVectors = false;
};

} // namespace bv::visual
