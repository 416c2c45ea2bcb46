#pragma once

#include "BVModelEntities/Solvers/EntitySolver.h"

#include <string>

/// Names the pipeline that the pipeline service runs.
class BV_MODEL_ENTITIES_EXPORT EntitySolverDataProcessing : public EntitySolver {
public:
    BV_ENTITY_CLASS(EntitySolverDataProcessing);

    using EntitySolver::EntitySolver;

    void createProperties(const std::string& pipelineFolderName, bv::UID pipelineFolderID);

    /// Empty when none is chosen.
    std::string getSelectedPipeline() const;
    void setPipelineFolder(const std::string& pipelineName, bv::UID pipelineID);

protected:
    std::string getRunButton() const override { return "Data Processing/Pipeline Handling/Run"; }
};
