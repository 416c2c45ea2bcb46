#pragma once

#include "VisualDataService/Drivers/VtkDriverWithScaling.h"

#include <array>
#include <complex>

namespace bv::visual {

class DataSourceVtkFarfield;

/// What a farfield pattern shows of its complex samples.
enum class FarfieldValueMode { Magnitude, Phase, Real, Imaginary };

/// A radiation pattern as a closed surface whose distance from the centre in each direction is the shown quantity,
/// coloured by it, scaled so that its largest lobe reaches half the structure's diagonal from the structure's centre.
class VtkDriverFarfield : public VtkDriverWithScaling {
public:
    void setProperties(EntityBase* visualisation) override;
    std::string buildNode(DataSourceManagerItem* item, std::string& colorRamp) override;

    /// The shown quantity of one sample.
    static double plotted(std::complex<double> value, FarfieldValueMode mode);

private:
    void selectValueMode(const EntityBase& entity);

    std::array<double, 3> m_centre{1.0, 1.0, 1.0};
    double m_diagonal = 1.0;
    double m_scaleFactor = 1.0;
    bool m_showEdges = true;
    FarfieldValueMode m_mode = FarfieldValueMode::Magnitude;
};

} // namespace bv::visual
