#pragma once

#include "VisualDataService/DataSources/DataSourceManagerItem.h"

#include "BVCore/Json/JsonDocument.h"

#include <complex>
#include <set>
#include <string>
#include <vector>

namespace bv::visual {

/// The radiation pattern of a farfield result on a regular grid of directions: theta from 0 to 180 degrees and phi
/// from 0 to 360 degrees, both ends included. The samples come from the result's data-lake query, one entry
/// {"Theta", "Phi", "Values", parameters...} per direction.
class DataSourceVtkFarfield : public DataSourceManagerItem {
public:
    using Grid = std::vector<std::vector<std::complex<double>>>;

    bool loadData(std::unique_ptr<EntityBase> data, std::unique_ptr<EntityBase> mesh) override;

    /// False, with the grid empty, when a parameter has more than one value. Throws std::invalid_argument with the
    /// fault of a sample document.
    bool readFarfield(const JsonDocument& samples, int thetaSteps, int phiSteps, bool complex);

    /// The names of the parameters with several values. Throws when an entry lacks one or repeats a member.
    static std::set<std::string> findVaryingParameters(const JsonDocument& samples,
                                                       const std::set<std::string>& excluded);
    /// The grid index of an angle within the tolerance of a grid angle, or -1.
    static int snapToGrid(double angle, double maximum, int steps, double tolerance);

    const std::vector<double>& getTheta() const { return m_theta; }
    const std::vector<double>& getPhi() const { return m_phi; }
    /// Indexed [theta][phi].
    const Grid& getValues() const { return m_values; }

private:
    void fillGrid(const JsonDocument& samples, int thetaSteps, int phiSteps, double tolerance, bool complex);

    std::vector<double> m_theta;
    std::vector<double> m_phi;
    Grid m_values;
};

} // namespace bv::visual
