#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// One analysis of a circuit: a DC sweep, a transient or an AC analysis. Its parameters are texts with their units.
class BV_MODEL_ENTITIES_EXPORT EntitySolverCircuitSimulator : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverCircuitSimulator);

    using EntitySolver::EntitySolver;

    /// No circuit is chosen, whatever name is given; `setCircuitFolder` chooses one.
    void createProperties(const std::string& circuitFolderName, bv::UID circuitFolderID,
                          const std::string& circuitName = {});
    /// Chooses the circuit, and offers its elements for the DC sweep.
    void setCircuitFolder(const std::string& circuitName, bv::UID circuitID);

protected:
    std::string getRunButton() const override { return "Circuit Simulator/Simulate/Run Simulation"; }
    bool adaptProperties() override;

private:
    bool offerElementsOfCircuit();
    bool showParametersOf(const std::string& analysis);
};
