#pragma once

#include "TimeDomainService/Driver/MicroServiceSolver.h"
#include "TimeDomainService/Setup/SimulationRun.h"
#include "TimeDomainService/Setup/SolverSettings.h"

#include <list>
#include <memory>
#include <vector>

class EntityBase;
class EntityMeshCartesianData;
class PlotBuilder;

namespace bv {
class ApplicationBase;
}

namespace bv::fittd {

/// One run of a time-domain solver: read the model, set up, step, and store curves, fields and the report.
class MicroServiceInterfaceFITTDSolver : public MicroServiceSolver {
public:
    MicroServiceInterfaceFITTDSolver(std::string solverName, ApplicationBase* application);
    ~MicroServiceInterfaceFITTDSolver() override;

    /// Reads the model and sets up; a failure leaves as "Solver creation failed. <reason>".
    void buildSolver();
    /// The time stepping, then the results and the report.
    void runSolver();

    void loadModel(const std::string& solverName);
    SolverSettings loadSettings(const std::string& solverName);
    EntityMeshCartesianData* loadMesh(const std::string& meshName);
    PortProperties loadPort(const std::string& portName);
    SignalProperties loadSignal(const std::string& signalName);
    MonitorProperties loadMonitor(const std::string& monitorName);
    std::unique_ptr<EntityBase> readEntityByName(const std::string& name);

    void setupSolver();
    /// Writes the curves of every result pipeline and keeps their plots for the change that adds the run's results.
    void storeCurveResults(PlotBuilder& builder);
    std::string getReport() const;

    SolverSettings& getSettings() { return m_settings; }

private:
    void storeScalarCurve(const ResultSinkScalarAccumalating& sink, const ResultPipeline& pipeline,
                          PlotBuilder& builder);
    void storeVectorCurves(const ResultSinkVector3DAccumalating& sink, const ResultPipeline& pipeline,
                           PlotBuilder& builder);
    double convertFrequency(double value, std::string& unit) const;

    ApplicationBase* m_application;
    SolverPerformance m_timings;
    SolverSettings m_settings;
    std::vector<PortProperties> m_ports;
    std::list<SignalProperties> m_signals;
    std::vector<MonitorProperties> m_monitors;
    std::unique_ptr<EntityMeshCartesianData> m_mesh;
    std::unique_ptr<SimulationRun> m_run;
};

} // namespace bv::fittd
