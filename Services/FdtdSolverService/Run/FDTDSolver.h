#pragma once

#include "FdtdSolverService/Script/SimulationSetup.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class EntityBase;
class EntityMeshCartesian;

namespace bv {
class ApplicationBase;
}

namespace bv::fdtd {

/// One solver's run: reads and checks its set-up from the model, writes the openEMS script, and after the run
/// imports what the run left in its working folder. Set-up faults throw std::runtime_error with the user's message.
class FDTDSolver {
public:
    FDTDSolver(ApplicationBase& application, const EntityBase& solver, const EntityMeshCartesian& mesh,
               std::filesystem::path workingFolder);
    ~FDTDSolver();

    FDTDSolver(const FDTDSolver&) = delete;
    FDTDSolver& operator=(const FDTDSolver&) = delete;

    /// Also writes the shapes' STL files into the working folder.
    std::string buildScript();
    double getEnergyStopLevel() const { return m_setup.solver.energyStopLevel; }

    /// The run's output names its time step. Queues the new entities with the model component, and returns the
    /// warnings of points left out of curves.
    std::vector<std::string> importResults(const std::string& output);

    /// A positive decimal number after the name's last "/", and nothing else.
    static bool getPortNumberFromName(const std::string& name, int& number);

    const SimulationSetup& getSetup() const { return m_setup; }

private:
    void readSolverSettings();
    void readMeshCheck();
    void readUnits();
    void readMeshLines();
    /// Refuses, by the names of its bounds, a pulse whose band is empty or runs downwards.
    void requireBand() const;
    void readMaterialsAndShapes();
    void readBackground();
    void readPorts();
    void readExcitations();
    void readFieldDumps();
    void readFarfieldDumps();

    ApplicationBase& m_application;
    const EntityBase& m_solver;
    const EntityMeshCartesian& m_mesh;
    SimulationSetup m_setup;
    std::set<int> m_portNumbers;
    std::vector<std::unique_ptr<EntityBase>> m_fieldDumps;
    std::vector<std::unique_ptr<EntityBase>> m_farfieldDumps;
};

} // namespace bv::fdtd
