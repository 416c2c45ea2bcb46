#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

#include <vtkRectilinearGrid.h>
#include <vtkSmartPointer.h>

#include <array>
#include <complex>
#include <string>

namespace bv::visual {

/// A complex vector field of one frequency on a rectilinear grid: one grid of amplitudes and one of phases (in
/// radians), with the normalisation factor of the result applied to both.
class DataSourceVtkComplex : public DataSourceManagerItem {
public:
    DataSourceVtkComplex();

    bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) override;

    /// The two VTK rectilinear grid documents. False when either is empty or the factor is not finite, or when the
    /// two grids do not carry the quantity alike.
    bool load(const std::string& quantity, bool vectorQuantity, const std::string& amplitudes,
              const std::string& phases, double scaleFactor, std::complex<double> normalisation);

    vtkRectilinearGrid* getAmplitudes() const { return m_amplitudes; }
    vtkRectilinearGrid* getPhases() const { return m_phases; }
    double getScaleFactor() const { return m_scaleFactor; }
    bool hasPointVectors() const { return m_pointVectors; }
    bool hasCellVectors() const { return m_cellVectors; }
    /// Those of the amplitude grid, times the scale factor.
    std::array<double, 6> getBounds() const;

private:
    vtkSmartPointer<vtkRectilinearGrid> m_amplitudes;
    vtkSmartPointer<vtkRectilinearGrid> m_phases;
    double m_scaleFactor = 1.0;
    std::complex<double> m_normalisation{1.0, 0.0};
    bool m_pointVectors = false;
    bool m_cellVectors = false;
};

} // namespace bv::visual
