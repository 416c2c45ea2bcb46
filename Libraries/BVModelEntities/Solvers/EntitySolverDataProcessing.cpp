/*
 * Holds the one setting of a data processing run, the pipeline, as an entity list over the
 * pipeline folder. createProperties adds it without a choice, setPipelineFolder fills it in and
 * getSelectedPipeline reads the name back.
 */
#include "BVModelEntities/Solvers/EntitySolverDataProcessing.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/Properties/PropertyDefiner.h"
#include "BVModelEntities/Properties/PropertyHelper.h"

BV_REGISTER_ENTITY(EntitySolverDataProcessing);

namespace {

// The lookups below use group and name together, so the definition and both lookups have to share
// these constants.
constexpr char pipelineGroup[] = "Pipeline";
constexpr char pipelineProperty[] = "Pipeline to run";

} // namespace

void EntitySolverDataProcessing::createProperties(const std::string& pipelineFolderName, bv::UID pipelineFolderID)
{
    PropertyDefiner(getProperties(), pipelineGroup, "default")
        .addEntityList(pipelineProperty, pipelineFolderName, pipelineFolderID);
}

std::string EntitySolverDataProcessing::getSelectedPipeline() const
{
    return PropertyHelper::getEntityListPropertyValueName(this, pipelineProperty, pipelineGroup);
}

void EntitySolverDataProcessing::setPipelineFolder(const std::string& pipelineName, bv::UID pipelineID)
{
    EntityPropertiesEntityList* pipeline = PropertyHelper::getEntityListProperty(this, pipelineProperty, pipelineGroup);
    pipeline->setValueName(pipelineName);
    pipeline->setValueID(pipelineID);
    setModified();
}
