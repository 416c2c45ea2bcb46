/*
 * Creates the entities that can be added to a project for data processing: pipelines, solvers,
 * Python manifests and scripts, and text files. Each creation takes a new id from the model, picks
 * a free name in the target folder, sets the properties, stores the entity to the database and
 * then hands it to the model service. Scripts and text files share one routine, which also creates
 * the data entity of the file. A missing model connection or a refused handover is reported by an
 * exception.
 */
#include "PipelineService/Entities/EntityCreator.h"

#include "BVCore/Text/EntityName.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Entity/SharedNames.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/General/EntityGraphicsScene.h"
#include "BVModelEntities/Scripts/EntityPythonManifest.h"
#include "BVModelEntities/Solvers/EntitySolverDataProcessing.h"
#include "BVModelEntities/State/NewModelStateInfo.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "PipelineService/Application/Application.h"

#include <stdexcept>

namespace bv::pipeline {

namespace {

// New pipelines are placed here, and solvers get the same folder for their properties, so both
// have to use this one name.
constexpr char dataProcessingFolder[] = "Data Processing";

// Called first by each creation, so that a missing connection is noticed before anything is
// stored.
components::ModelComponent& requireModel()
{
    components::ModelComponent* const model = Application::instance().getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected.");
    return *model;
}

// Fetches the names in the folder anew on each call, so entities added in the meantime count as
// taken.
std::string uniqueName(const std::string& folder, const std::string& baseName)
{
    return EntityName::createUniqueEntityName(folder, ModelServiceAPI::getListOfFolderItems(folder, false), baseName,
                                              {"_", false, 1});
}

void registerCallbacks(EntityBase& entity)
{
    entity.registerCallbacks(EntityCallbackBase::defaultCallbacks, Application::instance().getServiceName(), false);
}

void handOver(const EntityBase& entity, const std::string& description, const EntityBase* data = nullptr)
{
    NewModelStateInfo change;
    change.addTopologyEntity(entity, false);
    // An entity with separate data is passed on together with it in one change; the others leave
    // the pointer null.
    if (data)
        change.addDataEntity(entity, *data);
    if (!ModelServiceAPI::addEntitiesToModel(change, description, true, true, true))
        throw std::runtime_error("The model service did not take \"" + entity.getName() + "\".");
}

} // namespace

void EntityCreator::createPipeline()
{
    components::ModelComponent& model = requireModel();
    EntityGraphicsScene pipeline(model.createEntityUID());
    // The same key is set on the picker package in BlockEntityHandler; the two have to match for
    // the scene to offer these blocks.
    pipeline.setGraphicsPickerKey("PipelineService");
    pipeline.setVisibleTreeItemIcon("Tree/DataPipeline");
    pipeline.setHiddenTreeItemIcon("Tree/DataPipeline");
    registerCallbacks(pipeline);
    pipeline.setName(uniqueName(dataProcessingFolder, "Pipeline"));
    pipeline.setTreeItemEditable(true);
    pipeline.storeToDataBase();
    handOver(pipeline, "Added pipeline");
}

void EntityCreator::createSolver()
{
    components::ModelComponent& model = requireModel();
    EntitySolverDataProcessing solver(model.createEntityUID());
    registerCallbacks(solver);
    // Looked up when first needed and then kept. If the folder is not found, the id stays invalid,
    // the solver is created with it, and the next call tries again.
    if (m_dataProcessingFolderID == invalidUID) {
        EntityInformation folder;
        if (ModelServiceAPI::getEntityInformation(dataProcessingFolder, folder))
            m_dataProcessingFolderID = folder.getEntityID();
    }
    solver.createProperties(dataProcessingFolder, m_dataProcessingFolderID);
    solver.setName(uniqueName("Solvers", "Pipeline Solver"));
    solver.storeToDataBase();
    handOver(solver, "Added solver");
}

void EntityCreator::createPythonManifest()
{
    components::ModelComponent& model = requireModel();
    // The placeholder id 0 is replaced before the manifest is stored.
    EntityPythonManifest manifest(0);
    manifest.setEntityID(model.createEntityUID());
    manifest.setName(uniqueName(sharedNames::PythonManifestsFolder, "Environment"));
    registerCallbacks(manifest);
    manifest.setTreeItemEditable(true);
    manifest.storeToDataBase();
    handOver(manifest, "Added Python Manifest");
}

void EntityCreator::createPythonScript()
{
    createFile(sharedNames::PythonScriptsFolder, "Script", "py", "Added Python Script");
}

void EntityCreator::createTextFile()
{
    createFile("Text Files", "Text File", "txt", "Added Text File");
}

// Creates two entities, the file with its name and type and a binary data entity that the file
// refers to.
void EntityCreator::createFile(const std::string& folder, const std::string& baseName, const std::string& fileType,
                               const std::string& description)
{
    components::ModelComponent& model = requireModel();
    EntityFileText file(model.createEntityUID());
    registerCallbacks(file);
    const std::string name = uniqueName(folder, baseName);
    file.setName(name);
    // "Text Files/Text File" splits into the path "Text Files" and the file name "Text File"; a
    // name without a slash leaves the path empty.
    const size_t slash = name.find_last_of('/');
    const std::string path = slash == std::string::npos ? std::string() : name.substr(0, slash);
    const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);

    EntityBinaryData data(model.createEntityUID());
    // Stored before the file refers to it. No content is set here, so a new file starts out empty.
    data.storeToDataBase();
    file.setDataEntity(data);
    file.setFileProperties(path, fileName, fileType);
    file.setTextEncoding(TextEncoding::UTF8);
    file.setTreeItemEditable(true);
    file.storeToDataBase();
    handOver(file, description, &data);
}

} // namespace bv::pipeline
