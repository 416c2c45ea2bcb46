#pragma once

#include "FdtdSolverService/Script/SimulationSetup.h"

#include <sstream>
#include <string>
#include <utility>

namespace bv::fdtd {

/// Writes the openEMS Python script of one solver run from its set-up, and on the way one STL file per shape into
/// the working folder. Set-up faults found here throw std::runtime_error with the message for the user.
class ScriptWriter {
public:
    explicit ScriptWriter(const SimulationSetup& setup) : m_setup(setup) {}

    std::string write();

    /// The highest priority level given to a shape; ports lie one above it.
    int getMaxShapePriority() const { return m_maxShapePriority; }

    /// Integer levels from 1, one for each shape, in the order in which the Cartesian mesher lets shapes take cells:
    /// a higher combined priority above a lower one, and of equal ones the shape listed first above the others. The
    /// solver thus fills each cell as the mesh does; at one level it would take the material that it read first.
    static std::map<std::string, int> computePriorityLevels(const std::vector<SimulationSetup::Material>& materials);

    /// The port's coordinate on its normal axis and the end five cells into the guide. The port keeps ten lines from a
    /// PML behind it.
    static std::pair<double, double> placeWaveguidePort(double position, const std::vector<double>& lines,
                                                        const std::string& lowerBoundary,
                                                        const std::string& upperBoundary, double normalComponent);

private:
    void writeMeshWarnings();
    void writeImports();
    void writeUnits();
    void writeSolverSetup();
    void writeMeshLines();
    void writeMaterialsAndShapes();
    void writeBackground();
    /// Refuses by its name a shape without facets, or whose facets leave edges open: the field solver would leave
    /// the first out, and fill the second by chance.
    static void requireClosedSurface(const SimulationSetup::Shape& shape);
    void writeWaveguidePorts();
    void writeLumpedPorts();
    void writeMicrostripPorts();
    void writeFieldDumps();
    void writeNF2FFBox();
    void writeRunSection();
    /// The lines of the run loop that refuse a run which ended before its excitation had been fed in, and warn of one
    /// that stopped at its last time step.
    std::string excitationCheck() const;
    void writeFarfieldPostprocessing();

    void banner(const char* title);
    std::string vector3(const std::array<double, 3>& values) const;

    const SimulationSetup& m_setup;
    std::ostringstream m_script;
    int m_maxShapePriority = 0;
};

} // namespace bv::fdtd
