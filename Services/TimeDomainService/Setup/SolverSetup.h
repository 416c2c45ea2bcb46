#pragma once

#include "TimeDomainService/Setup/SimulationRun.h"
#include "TimeDomainService/Setup/SolverSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace bv::components {
class UiComponent;
}

namespace bv::fittd {

/// The diagonal matrices of a Cartesian mesh, fetched one at a time so that few of them are in memory at once.
class MeshMatrices {
public:
    enum Kind { Ds, DualDs, Da, DualDa, Deps, Dmu, Dsigma };

    virtual ~MeshMatrices() = default;
    virtual uint64_t getLinesX() const = 0;
    virtual uint64_t getLinesY() const = 0;
    virtual uint64_t getLinesZ() const = 0;
    /// 3N values in the mesh's own units (lengths and areas) or relative (materials); left empty when missing.
    virtual void fetch(Kind kind, std::vector<double>& values) = 0;
    /// What one unit of the mesh's coordinates is in metres.
    virtual double getMetresPerUnit() const = 0;
    /// The coordinates of the mesh lines along x (0), y (1) or z (2), in the mesh's units.
    virtual std::vector<double> getLines(int axis) const = 0;
};

/// Everything a run is made from.
struct SetupInput {
    MeshMatrices& mesh;
    SolverSettings& settings;
    const std::vector<PortProperties>& ports;
    const std::vector<MonitorProperties>& monitors;
    const components::UiComponent* ui = nullptr;
    SolverPerformance* timings = nullptr;
    /// The solver entity's name, which a refusal of the run's settings names.
    std::string solverName = "the solver";
};

/// Builds the grid, the two coefficient sets with one stable time step, the update loop for the settings' vector
/// width, a port for each port record and a pipeline for the signal and each monitor. Throws a std::exception with
/// the reason, leaving nothing behind; among the reasons are set-ups that no time step can make stable: mesh lines
/// that are not strictly increasing or not finite, a negative or non-finite material value, and
/// a conductivity, which this method does not model, and a run that would hold more memory than a run may
/// (RunEstimate), which is refused before anything of it is made.
std::unique_ptr<SimulationRun> setupSimulation(const SetupInput& input);

} // namespace bv::fittd
