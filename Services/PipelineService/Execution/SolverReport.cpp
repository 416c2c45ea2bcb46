/*
 * Collects a run's text in memory, then stores it as a text entity and adds that entity to the
 * model. The name has to be set before flush. The text is emptied only after the model has
 * accepted the entity, so a failed flush can be repeated with nothing lost.
 */
#include "PipelineService/Execution/SolverReport.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/ResultTables/EntityResultText.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "PipelineService/Application/Application.h"

#include <stdexcept>

namespace bv::pipeline {

SolverReport& SolverReport::instance()
{
    // Flushed by the run itself, never from the destructor, where a failed write could not be reported.
    thread_local SolverReport report;
    return report;
}

void SolverReport::flush()
{
    if (m_name.empty() || m_text.empty())
        return;
    Application& application = Application::instance();
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("The report cannot be stored: the model service is not connected.");

    // Each attempt creates a new entity with its own id, also when an earlier flush failed.
    EntityResultText report(model->createEntityUID());
    report.registerCallbacks(EntityCallbackBase::defaultCallbacks, application.getServiceName());
    report.setText(m_text);
    report.setName(m_name + "/Report");
    report.releaseTextData();
    report.storeToDataBase();

    // Filled after storeToDataBase, so that the ids and versions read here are those of the stored
    // entity.
    NewModelStateInfo entities;
    entities.addTopologyEntity(report, false);
    entities.addDataEntity(report.getEntityID(), report.getTextDataStorageId(), report.getTextDataStorageVersion());
    if (!ModelServiceAPI::addEntitiesToModel(entities, "Added solver report", true, true, true))
        throw std::runtime_error("The model service did not take the report of \"" + m_name + "\".");
    // The name stays, so later text on this thread belongs to the same solver until setName is
    // called.
    m_text.clear();
}

} // namespace bv::pipeline
