#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// What the settings of the electrostatic finite-element solvers have in common.
class BV_MODEL_ENTITIES_EXPORT FiniteElementSolver : public EntitySolver {
public:
    using EntitySolver::EntitySolver;

    void createProperties(const std::string& meshFolderName, bv::UID meshFolderID, const std::string& meshName,
                          bv::UID meshID);

protected:
    /// Under which a project's template gives other defaults.
    virtual std::string getDefaultCategory() const = 0;
    bool adaptProperties() override;
};
