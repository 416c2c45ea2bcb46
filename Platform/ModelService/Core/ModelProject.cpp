// Model: opening the project, switching between its versions, and the members of the session.

#include "ModelService/Core/Model.h"
#include "ModelService/Core/ProjectType.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVResultDataAccess/Storage/ResultCollectionExtender.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv::modelService {

// Brings the session's project into memory, moves it between versions and follows the client and
// the services as they come and go. Opening hangs on the first run, whoever causes it, so open
// merely runs empty work. An existing project is read and loaded as a tree, and one without any
// stored state is created. Later switches load the tree anew, and activate also has the client
// redraw just what differs.
void Model::open()
{
    catchAll("Model::open", [this] { run([] {}); });
}

/// Whoever comes first opens the project: other services may ask as soon as this one has confirmed itself.
void Model::ensureOpen()
{
    if (!m_serviceState.isInitialized()) {
        m_serviceState = ModelServiceState::OpeningProject;
        m_openingFailure = catchAll("Model::open", [this] { openOrCreate(); });
        m_serviceState.setProjectIsOpen(!m_openingFailure);
        m_serviceState = ModelServiceState::Running;
    }
    // The stored failure outlives the attempt, so every later run ends here with the same reason.
    if (m_openingFailure)
        throw std::runtime_error("The project could not be opened: " + *m_openingFailure);
}

void Model::openOrCreate()
{
    // Must precede createProject, which draws new IDs for the model document.
    EntityBase::setUidGenerator(m_application.getUniqueUIDGenerator());
    *m_state = ModelState(m_application.getSessionCount(), m_application.getServiceID());
    DataBase::instance().createIndexIfNecessary();
    m_state->checkAndUpgradeDataBaseSchema();

    // A creation that was cut off has left no version, and starts again.
    const bson::Document anyState = stateDocuments::ofTypes({stateDocuments::StateType});
    if (!DataBase::instance().getCollection().findOne(anyState)) {
        createProject();
        return;
    }
    // A false result is not handled here: describeUnreadableVersions throws for it, so the
    // cleaning and loading below work on an opened state only.
    const bool isOpen = m_state->openProject();
    describeUnreadableVersions(isOpen);
    m_state->removeDanglingModelEntities();
    // Points that a service wrote and never stored, because it was killed on the way, are no result.
    if (const size_t removed =
            ResultCollectionExtender::removePointsOfUnstoredSeries(DataBase::instance().getCollectionName()))
        BV_LOG_INFO("Removed the points of " + std::to_string(removed) + " result series that were never stored");
    loadTree();
}

// Of the four cases, two throw: a project that is not open fails with or without a list of
// unreadable versions. An open one with such a list gets a warning, and without it nothing
// happens.
void Model::describeUnreadableVersions(bool isOpen)
{
    const std::vector<ModelState::UnreadableVersion>& unreadable = m_state->getUnreadableVersions();
    if (isOpen && unreadable.empty())
        return;
    if (unreadable.empty())
        throw std::runtime_error("Its active version cannot be read");

    std::string text;
    // Versions 7 and 6 give "version 7 could not be read (...); version 6 could not be read
    // (...)".
    for (const auto& [version, reason] : unreadable)
        text += (text.empty() ? "version " : "; version ") + version + " could not be read (" + reason + ")";
    if (!isOpen) {
        throw std::runtime_error(text + ". No earlier version is left to open it at: the damaged \"ModelState\" " +
                                 "documents of these versions must be removed from the project, or the project " +
                                 "restored from a backup.");
    }
    // Kept as well as logged, because showProject prints it to the client later.
    m_openingWarning = "WARNING: " + text + "; the project opened at version " + m_state->getModelStateVersion();
    BV_LOG_WARNING(m_openingWarning);
}

void Model::createProject()
{
    const mongo::Collection project = DataBase::instance().getCollection();
    // A creation that was cut off may have left this document behind. It is then used again, not
    // inserted twice.
    if (!stateDocuments::findModelDocument(project)) {
        project.insertOne(bson::document(stateDocuments::SchemaType, stateDocuments::ModelType, "EntityID",
                                         EntityBase::createEntityUID(), stateDocuments::Version,
                                         EntityBase::createEntityUID(), stateDocuments::ModelSchemaVersion,
                                         stateDocuments::CurrentModelSchema, "ModelType", "Parametric3D",
                                         stateDocuments::ActiveBranch, "", stateDocuments::ActiveVersion, ""));
    }
    m_tree.createRoot();
    ProjectType::named(m_application.getProjectType()).furnish(m_tree);
    commit("Project created");
    // commit has just set this flag. The version that creates the project does not count as a
    // change of the session, so close treats it like a project that was only looked at.
    m_hasAddedVersions = false;
    tellTopics(&Topic::treeLoaded);
}

void Model::loadTree()
{
    // Holds until the method returns, so topics hear of the loaded tree while the state is still
    // OpeningProject.
    const auto opening = m_serviceState.setTemporaryState(ModelServiceState::OpeningProject);
    m_tree.load();
    tellTopics(&Topic::treeLoaded);
}

void Model::activate(const std::string& version)
{
    // Checked before anything is stored or loaded, so a wrong name changes nothing.
    if (!m_state->getVersionGraph().findVersion(version))
        throw std::invalid_argument("The project has no version \"" + version + '"');

    // Pending changes must be written first, so that the records copied below describe the tree as
    // it is now.
    store();
    const std::string formerVersion = m_state->getModelStateVersion();
    const ModelState::Records formerRecords = m_state->getEntities();
    // Names are copied because they are compared after the tree has been loaded anew.
    std::map<UID, std::string> formerNames;
    for (const EntityBase* entity : EntityTree::getChildren(&m_tree.getRoot(), true))
        formerNames[entity->getEntityID()] = entity->getName();

    if (!m_state->loadModelState(version))
        throw Refusal("The version " + version + " cannot be read.");
    const std::optional<std::string> failure = catchAll("Model::activate", [this] { loadTree(); });
    // The tree may be half loaded, so state and tree both go back to the former version. This
    // second load is not guarded: if it fails too, its exception ends the request.
    if (failure) {
        m_state->loadModelState(formerVersion);
        loadTree();
    }
    // Also needed after falling back, and therefore done before the refusal is thrown.
    redrawDifferences(formerRecords, formerNames);
    if (failure)
        throw Refusal("The version " + version + " cannot be read: " + *failure);
}

/// What both versions share stays as the user has arranged it: open, hidden or expanded.
void Model::redrawDifferences(const ModelState::Records& formerRecords, const std::map<UID, std::string>& formerNames)
{
    for (const auto& [id, name] : formerNames) {
        if (!m_tree.find(id))
            m_client.remove(id);
    }

    const ModelState::Records& records = m_state->getEntities();
    for (const auto& [id, record] : records) {
        // An equal record means that the entity is the same in both versions and needs no drawing.
        if (const auto former = formerRecords.find(id); former != formerRecords.end() && former->second == record)
            continue;

        // A data entity shows in its owner. The limit guards against parents that form a circle.
        auto owner = records.find(id);
        // Climbs to the nearest ancestor that is in the tree. If record 12 is not in it but its
        // parent 7 is, 7 gets redrawn. After 16 steps up the search ends, and without an entity
        // there the record is skipped.
        for (int depth = 0; depth < 16 && owner != records.end() && !m_tree.find(owner->first); ++depth)
            owner = records.find(owner->second.getParentEntityID());
        const EntityBase* const entity = owner == records.end() ? nullptr : m_tree.find(owner->first);
        if (!entity || entity == &m_tree.getRoot())
            continue;

        // Most containers differ only in their list of children, and those are drawn by themselves.
        const auto formerName = formerNames.find(entity->getEntityID());
        // Holds only for a container without properties whose name is unchanged. An entity that is
        // new in this version has no former name, so it is drawn.
        const bool looksTheSame = formerName != formerNames.end() && formerName->second == entity->getName() &&
                                  dynamic_cast<const EntityContainer*>(entity) && entity->getProperties().isEmpty();
        if (!looksTheSame)
            m_client.redraw(entity->getEntityID());
    }
}

void Model::close()
{
    // Locks directly instead of using run, which would first open a project that never was opened.
    const std::lock_guard lock(m_mutex);
    m_serviceState.setIsShuttingDown(true);
    // A mere look at an old version leaves the project at the one it had.
    if (m_serviceState.getProjectIsOpen() && !m_hasAddedVersions)
        m_state->restoreOriginalVersionIfNeeded();
}

void Model::clientConnected(components::UiComponent& ui)
{
    // This may be the run that opens the project. If it fails, the user sees the reason and the
    // client is not asked to create a model.
    if (const auto failure =
            catchAll("Model::clientConnected", [&] { run([&] { tellTopics(&Topic::clientConnected, ui); }); })) {
        ui.displayErrorPrompt(*failure);
        return;
    }
    ui.registerForModelEvents();
    ui.sendMessage(
        makeRequest(actions::modelSession::CreateModel).add(keys::service::ID, m_application.getServiceID()));
}

void Model::clientDisconnected()
{
    const std::lock_guard lock(m_mutex);
    // Zero stands for no shown project, so isProjectShown answers False until showProject sets an
    // ID again.
    m_client.setModelID(0);
    m_queueingLevel = 0;
}

void Model::serviceConnected(const ServiceBase& service)
{
    m_events.connect(service.getServiceName(), service.getServiceURL());
    catchAll("Model::serviceConnected",
             [&] { run([&] { tellTopics(&Topic::serviceConnected, service.getServiceName()); }); });
}

void Model::serviceDisconnected(const ServiceBase& service)
{
    // A successor of the same name may already be connected. Its events must not be cut off when
    // the former instance goes, hence the comparison of addresses.
    if (m_application.getConnectedServiceByName(service.getServiceName()) == &service)
        m_events.disconnect(service.getServiceName());

    // Requests don't name their sender, and the one that has asked for queueing may be the one that has died.
    const std::lock_guard lock(m_mutex);
    stopQueueing();
}

JsonDocument Model::describeViews() const
{
    const ProjectType type = ProjectType::named(m_application.getProjectType());
    JsonDocument views;
    views.add(keys::modelSession::Has3DView, type.has(ProjectType::Shapes))
        .add(keys::modelSession::HasBlockPicker, type.has(ProjectType::Pipelines | ProjectType::Circuits));
    return views;
}

/// Only now does the version that the user wants to see reach this service.
void Model::showProject(const Request& request)
{
    const UID modelID = request.id(keys::ui::ModelID);
    const std::string version = request.textOr(keys::modelSession::ProjectVersion);
    if (!version.empty() && version != m_state->getModelStateVersion()) {
        // An unknown version is no failure: the user is told, and the project is shown as it
        // stands. A known one that cannot be read refuses the request.
        if (!m_state->getVersionGraph().findVersion(version))
            m_client.print("The project has no version " + version + ". Its active version is shown.");
        else if (m_state->openProject(version))
            loadTree();
        else
            throw Refusal("The version " + version + " cannot be read.");
    }

    m_client.setModelID(modelID);
    {
        const auto opening = m_serviceState.setTemporaryState(ModelServiceState::OpeningProject);
        m_tree.getRoot().addVisualizationNodes();
    }
    m_client.send(makeRequest(actions::modelSession::ResetView));
    if (!m_openingWarning.empty())
        m_client.print(m_openingWarning);
    tellTopics(&Topic::projectShown);
}

/// Those who ask go on to select an entity in the client, which must have got the tree by then.
ReturnMessage Model::isProjectShown() const
{
    // The question is itself served under the lock, so True is not given before the request that
    // shows the project has finished and its tree has been updated.
    return m_client.getModelID() != 0 ? ReturnMessage::True : ReturnMessage::False;
}

void Model::queueMessages(const Request& request)
{
    const bool enable = request.flag(keys::model::QueueMessagesFlag);
    // Switching off at level 0 is ignored, which keeps the level from turning negative. That
    // happens when a service switches off after stopQueueing has already done so for everyone.
    if (!m_application.isUiConnected() || (!enable && m_queueingLevel == 0))
        return;
    // On, on, off leaves level 1. Each step is passed on, so the application gets as many calls as
    // are counted here.
    m_queueingLevel += enable ? 1 : -1;
    m_application.enableMessageQueuing(serviceNames::Ui, enable);
}

void Model::stopQueueing()
{
    // Takes back each open request singly: level 2 makes two calls, also for services that are
    // still running.
    for (; m_queueingLevel > 0; --m_queueingLevel)
        m_application.enableMessageQueuing(serviceNames::Ui, false);
}

} // namespace bv::modelService
