/*
 * Looks into projects other than the open one: finds the collection of a project, reads one of its
 * versions as an entity tree, and answers requests for its version graph or for the entities in a
 * folder. A CrossCollectionRAII turns database access to the other collection for the length of a
 * scope. The tree read last is kept, so that repeated requests for the same version need not load
 * it again.
 */
#include "ModelService/Topics/OtherProjects.h"

#include "ModelService/Topics/Queries.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Session.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVModelEntities/CollectionGuards/CrossCollectionRAII.h"
#include "BVModelEntities/Properties/EntityPropertiesProjectList.h"
#include "BVResultDataAccess/Metadata/ProjectToCollectionConverter.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv::modelService {

OtherProjects::OtherProjects(Model& model) : Topic(model)
{
    model.onClient(actions::modelSession::GetVersionGraph, this, &OtherProjects::getVersionGraph);
    model.onService(actions::modelSession::GetOtherCollectionEntities, this, &OtherProjects::getEntities);
}

// Defined here because the header only declares ProjectToCollectionConverter, and unique_ptr needs
// the full type to delete it.
OtherProjects::~OtherProjects() = default;

std::string OtherProjects::findCollection(const std::string& projectName)
{
    const ApplicationBase& application = m_model.application();
    // An empty name, the project's own name and the placeholder all mean the open project, and
    // need no lookup.
    if (projectName.empty() || projectName == application.getProjectName() ||
        projectName == EntityPropertiesProjectList::getCurrentProjectPlaceholder())
        return application.getCollectionName();
    if (!m_converter)
        m_converter = std::make_unique<ProjectToCollectionConverter>(application.getSessionServiceURL());
    return m_converter->nameCorrespondingCollection(projectName, application.getDataBaseUserName(),
                                                    application.getDataBaseUserPassword());
}

EntityContainer& OtherProjects::read(const std::string& collection, std::string version)
{
    // Ends with this function, though the returned tree lives on: a caller that reads more data of
    // its entities needs a guard of its own.
    const CrossCollectionRAII elsewhere(collection);
    // Built apart from m_latest and moved there only when complete, so a refusal leaves the former
    // tree usable.
    auto snapshot = std::make_unique<Snapshot>();
    ModelState::VersionInformation active;
    if (!snapshot->state.getActiveModelState(active))
        throw Refusal("The other project has never been opened, and is still empty.");
    if (version.empty())
        version = active.version;
    // The version is resolved before this comparison. A request without one therefore gets a new
    // tree once the other project's active version has moved on, say from "3" to "4".
    if (m_latest && m_latest->collection == collection && m_latest->state.getModelStateVersion() == version)
        return *m_latest->root;

    // Success alone is not enough: the state must also hold the version that was asked for.
    if (!snapshot->state.openProject(version) ||
        (!version.empty() && snapshot->state.getModelStateVersion() != version))
        throw Refusal("The version " + version + " of the other project cannot be read.");
    snapshot->collection = collection;
    snapshot->root = EntityTree::readRoot(snapshot->state, nullptr);
    m_latest = std::move(snapshot);
    return *m_latest->root;
}

ReturnMessage OtherProjects::getVersionGraph(const Request& request)
{
    // The collection is looked up before the guard takes effect, as the argument is evaluated
    // first.
    const CrossCollectionRAII elsewhere(findCollection(request.text(keys::ui::ProjectName)));
    ModelState state;
    state.loadVersionGraph();
    ModelState::VersionInformation active;
    state.getActiveModelState(active);
    state.getVersionGraph().setActiveVersionName(active.version);
    state.getVersionGraph().setActiveBranchName(active.branch);
    return ReturnMessage::ok(state.getVersionGraph().toJson());
}

JsonDocument OtherProjects::getEntities(const Request& request)
{
    const std::string collection = request.text(keys::session::CollectionName);
    const std::string folder = request.text(keys::model::Folder);
    const std::string className = request.text(keys::model::Type);
    const bool recursive = request.flag(keys::model::Recursive);

    // The open project is answered from its live tree, any other from the snapshot of its active
    // version.
    EntityContainer& root =
        collection == m_model.application().getCollectionName() ? m_model.tree().getRoot() : read(collection);
    Entities entities = EntityTree::getChildren(root.getEntityFromName(folder), recursive);
    // Filtered only after gathering, so in a recursive request a folder of another class does not
    // hide the matching entities below it.
    std::erase_if(entities, [&](const EntityBase* entity) { return !Queries::isOfClass(*entity, className); });
    return Queries::describe(entities);
}

} // namespace bv::modelService
