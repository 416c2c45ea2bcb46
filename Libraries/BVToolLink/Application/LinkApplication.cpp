/*
 * Runs the service side of a linked tool: buttons become actions for the connector, and the
 * connector's requests come back through processAction. The project record, stored as text in the
 * newest model document, decides whether a project counts as initialized, and the button handlers
 * ask for it before they send anything. An upload takes two requests: uploadNeeded writes the
 * record and reserves identifiers, and filesUploaded later turns the stored entities into a
 * version. Derived classes join in through processToolAction, completeUpload, prepareCommit and
 * storeCommit. Results reach the client through sendToConnector, not through the reply to the
 * request.
 */
#include "BVToolLink/Application/LinkApplication.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/ToolLinks.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGui/Types/LockType.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVToolLink/Project/FileNames.h"

#include <stdexcept>
#include <vector>

namespace bv::toolLink {

namespace {

namespace links = actions::toolLinks;
namespace linkKeys = keys::toolLinks;

// Used both to create the menu groups and to place the buttons in them, so the two cannot drift
// apart.
constexpr char localProject[] = "Local Project";
constexpr char versions[] = "Versions";
constexpr char filesFolder[] = "Files";
/// The CST link's record of what was uploaded, which is no file of the project.
constexpr char informationFile[] = "Files/Information";

// One row of the tool bar table in uiConnected. The icon is only the end of the icon's path, and
// the handler is a member function that is called on this application.
struct Button {
    const char* group;
    const char* name;
    const char* icon;
    void (LinkApplication::*handler)();
};

} // namespace

// The base class is initialized before the members, so it reads serviceName while the description
// is still whole; only then is it moved into m_description.
LinkApplication::LinkApplication(LinkDescription description, std::unique_ptr<AbstractUiNotifier> uiNotifier,
                                 std::unique_ptr<AbstractModelNotifier> modelNotifier)
    : ApplicationBase(description.serviceName, description.serviceName, std::move(uiNotifier),
                      std::move(modelNotifier)),
      m_description(std::move(description))
{}

LinkApplication::~LinkApplication() = default;

// Puts the tool's prefix before the name, so "StudioSuite." with "Commit" gives
// "StudioSuite.Commit". Incoming requests are compared with names built here too, which keeps both
// directions on the same prefix.
std::string LinkApplication::actionName(const char* name) const
{
    return links::action(m_description.prefix, name);
}

// The project record

std::optional<ProjectRecord> LinkApplication::readProjectInformation() const
{
    // Looked up afresh on each call. A missing document, a missing member and a member that is not
    // a string all give an empty result, which the rest of the class reads as "not initialized".
    const std::optional<bson::Document> model = stateDocuments::findModelDocument(DataBase::instance().getCollection());
    if (!model)
        return std::nullopt;
    const bson::Element text = (*model)[ProjectRecord::member];
    if (!text || !text.is(bson::Type::String))
        return std::nullopt;
    // The local files are optional: if the member is absent or not a string, the record is still
    // read, with an empty text for them.
    const bson::Element localFiles = (*model)[ProjectRecord::localFilesMember];
    return ProjectRecord::fromText(text.getString(),
                                   localFiles && localFiles.is(bson::Type::String) ? localFiles.getString() : "");
}

int64_t LinkApplication::getModelDocumentVersion() const
{
    const std::optional<bson::Document> model = stateDocuments::findModelDocument(DataBase::instance().getCollection());
    if (!model)
        return 0;
    // A version that is missing or not an integer counts as 0, just as a missing document does.
    const bson::Element version = (*model)[stateDocuments::Version];
    return version && version.isInteger() ? version.getInt64() : 0;
}

void LinkApplication::writeProjectInformation(const ProjectRecord& record) const
{
    // The filter names the newest version, so older model documents keep the record they had. $set
    // replaces these two members and leaves the rest of the document as it is.
    DataBase::instance().getCollection().updateOne(
        bson::document(stateDocuments::SchemaType, stateDocuments::ModelType, stateDocuments::Version,
                       getModelDocumentVersion()),
        bson::document("$set", bson::document(ProjectRecord::member, record.toText(), ProjectRecord::localFilesMember,
                                              record.localFilesText())));
}

std::string LinkApplication::getLocalFileName(const std::string& host) const
{
    const std::optional<ProjectRecord> record = readProjectInformation();
    return record ? record->getLocalFileName(getLogInUserName(), host) : std::string();
}

std::string LinkApplication::getSimpleFileName() const
{
    const std::optional<ProjectRecord> record = readProjectInformation();
    return record ? record->simpleFileName : std::string();
}

// Requests

std::string LinkApplication::processAction(const std::string& action, JsonDocument& document)
{
    // The three upload and download requests are matched before the tool is asked, so a tool
    // cannot take them over; the file name requests further down come after it, so those it can.
    // An empty reply means that the request was handled and has nothing to return.
    if (action == actionName(links::UploadNeeded)) {
        uploadNeeded(document);
        return {};
    }
    if (action == actionName(links::DownloadNeeded)) {
        downloadNeeded();
        return {};
    }
    if (action == actionName(links::FilesUploaded)) {
        filesUploaded(document);
        return {};
    }
    // An empty optional means that the tool does not know the name and the search goes on. An
    // empty string inside the optional is a finished answer and ends it.
    if (std::optional<std::string> reply = processToolAction(action, document))
        return *reply;
    if (action == actionName(links::GetLocalFileName))
        return getLocalFileName(json::getString(document, linkKeys::HostName));
    if (action == actionName(links::SetLocalFileName)) {
        setLocalFileName(document);
        return {};
    }
    if (action == actionName(links::GetSimpleFileName))
        return getSimpleFileName();
    return "ERROR: Unknown action";
}

// By default a tool has no requests of its own, so each name falls through to the shared ones.
std::optional<std::string> LinkApplication::processToolAction(const std::string&, JsonDocument&)
{
    return std::nullopt;
}

void LinkApplication::completeUpload(JsonDocument&)
{}

void LinkApplication::prepareCommit(std::list<std::string>&)
{}

// The message is not used here: the version gets the fixed description of the tool, and
// filesUploaded sets the message as its label afterwards. An override has to leave the new version
// as the current one, because filesUploaded asks for it right after this call.
void LinkApplication::storeCommit(const std::string&)
{
    requireModel().storeNewEntities(m_description.commitDescription, false, true);
}

// Changes an existing record and does not create one. Without a record the request is dropped
// silently, since a project is first initialized by uploadNeeded.
void LinkApplication::setLocalFileName(const JsonDocument& request)
{
    std::optional<ProjectRecord> record = readProjectInformation();
    if (!record)
        return;
    record->setLocalFileName(getLogInUserName(), json::getString(request, linkKeys::HostName),
                             json::getString(request, linkKeys::FileName));
    writeProjectInformation(*record);
}

void LinkApplication::uploadNeeded(const JsonDocument& request)
{
    // Counts pairs of one ID and one version, not files. The connector uses two pairs per file, so
    // three files need a count of 6. A count of zero or less gives empty lists, and the answer is
    // still sent.
    const int64_t count = json::getInt64(request, linkKeys::Count);
    const std::string fileName = json::getString(request, linkKeys::FileName);
    // Fetched before the record is written, so that a missing model service throws while the
    // project is still unchanged.
    components::ModelComponent& model = requireModel();

    // The first upload starts with an empty record, later ones with the stored one, so what it
    // already holds is carried over.
    ProjectRecord record = readProjectInformation().value_or(ProjectRecord());
    record.setLocalFileName(getLogInUserName(), json::getString(request, linkKeys::HostName), fileName);
    record.simpleFileName = lastPathComponent(fileName);
    // This write is what makes isProjectInitialized true, and it happens before the files arrive.
    // From then on Import is refused and the other buttons work.
    writeProjectInformation(record);

    std::vector<UID> ids, entityVersions;
    for (int64_t pair = 0; pair < count; ++pair) {
        ids.push_back(model.createEntityUID());
        entityVersions.push_back(model.createEntityUID());
    }
    JsonDocument upload = connectorAction(links::Upload);
    upload.add(keys::model::IDList, ids).add(keys::model::VersionList, entityVersions);
    // The tool adds its members last, when the reserved lists are already in the message.
    completeUpload(upload);
    sendToConnector(upload);
}

void LinkApplication::filesUploaded(const JsonDocument& request)
{
    const std::string message = json::getString(request, keys::ui::Message);
    const std::vector<std::string> names = json::getStringVector(request, linkKeys::FileName);
    const std::vector<uint64_t> ids = json::getUInt64Vector(request, keys::model::EntityID);
    const std::vector<uint64_t> entityVersions = json::getUInt64Vector(request, keys::model::EntityVersion);
    const std::vector<uint64_t> dataIDs = json::getUInt64Vector(request, linkKeys::DataIDs);
    const std::vector<uint64_t> dataVersions = json::getUInt64Vector(request, linkKeys::DataVersions);
    std::list<std::string> deletions = json::getStringList(request, linkKeys::Deletions);
    // The lists are parallel: index 2 in each of them belongs to the third file. Two names with
    // three data IDs throw here, before the model is touched, and the loop below can index without
    // further checks.
    for (const std::vector<uint64_t>* list : {&ids, &entityVersions, &dataIDs, &dataVersions}) {
        if (list->size() != names.size())
            throw std::runtime_error("The uploaded files' names, IDs and versions differ in number");
    }
    components::ModelComponent& model = requireModel();

    prepareCommit(deletions);
    // The file entity is added first, and its data entity then names it as the parent through
    // ids[file].
    for (size_t file = 0; file < names.size(); ++file) {
        model.addNewTopologyEntity(ids[file], entityVersions[file], false);
        model.addNewDataEntity(dataIDs[file], dataVersions[file], ids[file]);
    }
    // Deletions come before storeCommit, which closes the commit. They hold the connector's names
    // and those that prepareCommit added.
    if (!deletions.empty())
        ModelServiceAPI::deleteEntitiesFromModel(deletions, false);
    storeCommit(message);

    // Has to be read after storeCommit, as it is the new version that gets the label and goes to
    // the connector. Read earlier, it would name the version before the commit.
    const std::string version = ModelServiceAPI::getCurrentModelVersion();
    std::string reply;
    model.sendMessage(true,
                      JsonDocument()
                          .add(keys::Action, actions::modelSession::SetVersionLabel)
                          .add(keys::modelSession::Version, version)
                          .add(keys::modelSession::VersionLabel, message),
                      reply);
    // Tells the connector which version its local files now belong to; it could not know this when
    // it sent the files.
    sendToConnector(connectorAction(links::Copy).add(keys::modelSession::Version, version));
}

void LinkApplication::downloadNeeded()
{
    std::vector<UID> ids, entityVersions;
    ModelServiceAPI::Entities entities;
    // With no names there is nothing to look up. Both lists then stay empty, and the Download
    // action is sent all the same.
    if (const ModelServiceAPI::Names names = ModelServiceAPI::getListOfFolderItems(filesFolder, true); !names.empty())
        ModelServiceAPI::getEntityInformation(names, entities);
    for (const EntityInformation& entity : entities) {
        // Other entity types below the folder are left out, and so is the upload record, which is
        // a file entity but not part of the tool's project. ID and version are added together, so
        // equal indexes belong together.
        if (entity.getEntityType() == "EntityFile" && entity.getEntityName() != informationFile) {
            ids.push_back(entity.getEntityID());
            entityVersions.push_back(entity.getEntityVersion());
        }
    }
    sendToConnector(connectorAction(links::Download)
                        .add(keys::model::IDList, ids)
                        .add(keys::model::VersionList, entityVersions)
                        .add(keys::modelSession::Version, ModelServiceAPI::getCurrentModelVersion()));
}

// The tool bar

void LinkApplication::uiConnected(components::UiComponent* ui)
{
    // The table stands inside the member function because the handlers are private and can be
    // named only from within the class. Name and icon are separate because "Set File" has a space
    // that its icon "SetFile" lacks.
    static constexpr Button buttons[] = {
        {localProject, "Import", "Import", &LinkApplication::importProject},
        {localProject, "Set File", "SetFile", &LinkApplication::setProjectFile},
        {versions, "Information", "Information", &LinkApplication::showProjectInformation},
        {versions, "Commit", "Commit", &LinkApplication::commitProject},
        {versions, "Checkout", "Checkout", &LinkApplication::checkoutProject},
    };
    // A named object, so it lasts until the function returns and covers the whole setup, including
    // the call at the end.
    const MessageQueuingScope queuing(*this);
    // The page comes first, then its groups, then the buttons, as each refers to the one before by
    // name.
    ui->addMenuPage(m_description.page);
    ui->addMenuGroup(m_description.page, localProject);
    ui->addMenuGroup(m_description.page, versions);
    for (const Button& button : buttons) {
        ToolBarButtonCfg description(m_description.page, button.group, button.name,
                                     "Default/" + m_description.iconPrefix + button.icon);
        // Each button gets the same lock flag, including Information, which only shows something.
        description.setButtonLockFlags(LockType::ModelWrite);
        ui->addMenuButton(description);
        connectToolBarButton(description, this, button.handler);
    }
    // Called last, so that an override finds the buttons in place.
    modelSelectionChanged();
}

// Shows the prompt itself, so a caller only has to stop when the answer is false.
bool LinkApplication::requireInitialized() const
{
    if (isProjectInitialized())
        return true;
    showError("This project has not yet been initialized. Please import " + m_description.toolName +
              " project file first.");
    return false;
}

void LinkApplication::importProject()
{
    // Entities collected for a commit that never reached its end would otherwise go into the next
    // version. This runs before the check, so the list is emptied even when the import is refused.
    requireModel().clearNewEntityList();
    // The reverse of the other handlers: Import needs a project without a record, so
    // requireInitialized would prompt in the wrong case.
    if (isProjectInitialized())
        showError("This project has already been initialized.");
    else
        sendToConnector(connectorAction(links::Import).add(keys::service::Url, getServiceURL()));
}

// Only starts the step in the client and leaves the record alone; it changes when a
// SetLocalFileName request arrives.
void LinkApplication::setProjectFile()
{
    if (requireInitialized())
        sendToConnector(connectorAction(m_description.setFileAction).add(keys::service::Url, getServiceURL()));
}

void LinkApplication::showProjectInformation()
{
    if (requireInitialized())
        sendToConnector(connectorAction(links::Information)
                            .add(keys::modelSession::Version, ModelServiceAPI::getCurrentModelVersion())
                            .add(keys::service::Url, getServiceURL()));
}

void LinkApplication::commitProject()
{
    requireModel().clearNewEntityList();
    // No version is sent, as the new one does not exist yet; the connector learns it from the Copy
    // action at the end of filesUploaded.
    if (requireInitialized())
        sendToConnector(connectorAction(links::Commit).add(keys::service::Url, getServiceURL()));
}

void LinkApplication::checkoutProject()
{
    requireModel().clearNewEntityList();
    // Sends the version that is current at the click, so the connector fetches that one even if
    // another is made later.
    if (requireInitialized())
        sendToConnector(connectorAction(links::Get)
                            .add(keys::service::Url, getServiceURL())
                            .add(keys::modelSession::Version, ModelServiceAPI::getCurrentModelVersion()));
}

// Helpers

components::ModelComponent& LinkApplication::requireModel() const
{
    // Turns a missing component into an exception, so callers can use the reference without a
    // check of their own.
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("The model service is not connected");
    return *model;
}

JsonDocument LinkApplication::connectorAction(const char* name) const
{
    return JsonDocument().add(keys::Action, actionName(name));
}

void LinkApplication::sendToConnector(const JsonDocument& action) const
{
    // Without a client the action is logged and dropped, and the caller is not told. In
    // filesUploaded the version therefore stays made even if Copy reaches nobody.
    if (components::UiComponent* const ui = getUiComponent()) {
        std::string reply;
        ui->sendMessage(true, action, reply);
    } else {
        BV_LOG_ERROR("The client is not connected for " + json::getString(action, keys::Action));
    }
}

void LinkApplication::showError(const std::string& message) const
{
    // Without a client there is nobody to prompt, so the message is dropped and, unlike in
    // sendToConnector, not logged.
    if (components::UiComponent* const ui = getUiComponent())
        ui->displayErrorPrompt(message);
}

} // namespace bv::toolLink
