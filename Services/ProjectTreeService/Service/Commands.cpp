/*
 * Carries out tool bar commands and handles the answers of the dialogs that some of them open. A
 * command that needs a file or a project only sends a request with the name of a callback action;
 * the answer arrives later as JSON in the handler that connectCallbacks registered under that
 * name. There the project is authorized, or the uploads are checked and taken out of the database,
 * before the entity handler changes the model.
 */
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Opening.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/SessionAccess.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVDataStorage/GridFS/Uploads.h"
#include "BVGui/Dialogs/DialogCfg.h"
#include "BVGui/GraphicsEditor/GraphicsItemMap.h"
#include "BVGui/Types/FileExtension.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "ProjectTreeService/Service/Application.h"

namespace projectTree {

namespace {

// Each name is used twice, in connectCallbacks and in the request for the dialog. Both places must
// agree, or the answer finds no handler.
constexpr char projectSelected[] = "ProjectSelected";
constexpr char documentSelected[] = "DocumentSelected";
constexpr char projectImageSelected[] = "ProjectImageSelected";
constexpr char imageSelected[] = "ImageSelected";

// Has to stay in step with the formats that UploadedFile::getImageFileFormat accepts, or the
// dialog offers files that are refused afterwards.
std::string imageFileMask()
{
    return bv::FileExtension::toFilterString({bv::FileExtension::PNG, bv::FileExtension::JPEG, bv::FileExtension::SVG});
}

std::string documentFileMask()
{
    using Kind = bv::FileExtension;
    return Kind::toFilterString({Kind::AllFiles, Kind::Text, Kind::Markdown, Kind::CSV, Kind::PDF});
}

/// Nothing for a text that is no JSON array.
std::list<std::string> parseBlockNames(const std::string& text)
{
    std::list<std::string> names;
    bv::JsonDocument parsed;
    if (parsed.parse(text) && parsed.IsArray()) {
        const bv::ConstJsonArray entries = parsed.getConstArray();
        for (size_t index = 0; index < entries.Size(); ++index)
            names.push_back(bv::json::getString(entries, index));
    }
    return names;
}

} // namespace

// Runs in the constructor, so the handlers are in place before a command can open a dialog.
void Application::connectCallbacks()
{
    connectAction(projectSelected, this, &Application::handleProjectSelected);
    connectAction(documentSelected, this, &Application::handleDocumentSelected);
    connectAction(projectImageSelected, this, &Application::handleProjectImageSelected);
    connectAction(imageSelected, this, &Application::handleImageSelected);
}

// The caller passes its own name, so that the log shows which command failed and not this helper.
bool Application::requireUi(const char* origin) const
{
    if (!isUiConnected())
        BV_LOG_AS(origin, bv::ERROR_LOG, "No UI connected");
    return isUiConnected();
}

// Fetches the item map anew for each click, so that items added since the last one are included.
void Application::handleShowAll()
{
    m_entityHandler.showAll(bv::ModelServiceAPI::getGraphicsItemMap(sceneName));
}

// Changes nothing in the model; that is left to handleProjectSelected. The request carries the URL
// of this service and the callback action, which tell the UI service where the user's choice
// belongs.
void Application::handleAddProject()
{
    bv::DialogCfg dialog("Select Project", bv::DialogCfg::CenterOnF11);
    dialog.setName("Select Project");
    dialog.setInitialSize(800, 600);
    dialog.setMinSize(600, 400);

    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::opening::SelectProject)
        .add(bv::keys::ui::Config, dialog)
        .add(bv::keys::ui::CallbackAction, projectSelected)
        .add(bv::keys::ui::SenderUrl, getServiceURL());
    sendMessage(true, bv::serviceNames::Ui, request);
}

void Application::handleAddContainer()
{
    m_entityHandler.addContainer();
}

void Application::handleAddDocument()
{
    if (requireUi("Application::handleAddDocument"))
        bv::Frontend::requestFileForReading(documentSelected, "Select Document", documentFileMask(), true, true);
}

void Application::handleAddLabel()
{
    if (requireUi("Application::handleAddLabel"))
        m_entityHandler.addLabel();
}

void Application::handleAddImage()
{
    if (requireUi("Application::handleAddImage"))
        bv::Frontend::requestFileForReading(imageSelected, "Select Image", imageFileMask(), true, true);
}

void Application::handleAddCenterImageToBlock()
{
    // The blocks are identified by name in the request. Pump and Valve travel as the JSON array
    // ["Pump","Valve"], which parseBlockNames unpacks again when the answer arrives. Without a
    // selected block no dialog opens.
    std::vector<std::string> names;
    for (const auto& block : getSelectedBlocks())
        names.push_back(block->getName());

    // The selection may change while the dialog is open, so the names travel with it.
    if (!names.empty() && requireUi("Application::handleAddCenterImageToBlock")) {
        bv::Frontend::requestFileForReading(projectImageSelected, "Select Project Image", imageFileMask(), true, false,
                                            bv::JsonDocument::of(names).toJson());
    }
}

void Application::handleRemoveCenterImageFromBlock()
{
    const EntityHandler::Blocks blocks = getSelectedBlocks();
    if (blocks.empty())
        BV_LOG_ERROR("No blocks selected to remove image from");
    else
        m_entityHandler.removeCenterImages(blocks);
}

void Application::handleUpdateCenterImageOfProject()
{
    const Entities projects = getSelectedProjectInfos();
    if (projects.empty())
        BV_LOG_ERROR("No project selected to update image from");
    else
        m_entityHandler.updateProjectBlockCenterImages(projects);
}

void Application::handleProjectSelected(bv::JsonDocument& answer)
{
    bv::ProjectInformation project;
    project.setFromJsonObject(bv::json::getObject(answer, bv::keys::ui::Config));
    // The answer comes from the client: only a project that the session's user may open becomes a child, under the
    // collection that the catalogue gives it, and a refusal adds nothing.
    std::string sessionID;
    try {
        sessionID = bv::authorizeProject(bv::findCredentialService(getSessionServiceURL()), project.getProjectName(),
                                         {getDataBaseUserName(), getDataBaseUserPassword()});
    } catch (const std::exception& error) {
        throw std::runtime_error("The project \"" + project.getProjectName() + "\" cannot be added: " + error.what());
    }
    // Replaces any collection that the answer named. It must come before the comparison below,
    // which keeps the current project from becoming its own child and would otherwise rely on the
    // client's value.
    project.setCollectionName(bv::getCollectionOfSession(sessionID));
    if (project.getCollectionName() == getCollectionName())
        BV_LOG_ERROR("Can not add the current project as a child project");
    else
        m_entityHandler.addChildProject(project);
}

void Application::handleDocumentSelected(bv::JsonDocument& answer)
{
    m_entityHandler.addDocuments(takeUploads(answer));
}

void Application::handleImageSelected(bv::JsonDocument& answer)
{
    m_entityHandler.addImages(takeUploads(answer));
}

void Application::handleProjectImageSelected(bv::JsonDocument& answer)
{
    // Has to come first, because taking the upload deletes it: without a model the image would be
    // gone and no block would have it.
    if (!isModelConnected()) {
        BV_LOG_ERROR("No model connected");
        return;
    }

    // This dialog answers with a single name and a single content object, not with the lists that
    // takeUploads reads.
    const UploadedFile image = takeUpload(bv::json::getString(answer, bv::keys::ui::FileName),
                                          bv::GridFSFileInfo(bv::json::getObject(answer, bv::keys::ui::FileContent)));
    const std::list<std::string> blockNames = parseBlockNames(bv::json::getString(answer, bv::keys::ui::Info));
    if (blockNames.empty())
        BV_LOG_ERROR("No target entity provided for project image");
    else
        m_entityHandler.addCenterImageToBlocks(blockNames, image);
}

// Names and contents are two separate lists that belong together by position. The uploads are
// collected first, then checked as a whole, and only then taken one after the other.
std::vector<UploadedFile> Application::takeUploads(const bv::JsonDocument& answer) const
{
    const std::vector<std::string> names = bv::json::getStringVector(answer, bv::keys::ui::FileName);
    std::vector<bv::GridFSFileInfo> uploads;
    for (const bv::ConstJsonObject& upload : bv::json::getObjectList(answer, bv::keys::ui::FileContent))
        uploads.emplace_back(upload);

    // Before any upload is taken, so that a refused request loses none of them.
    for (const bv::GridFSFileInfo& upload : uploads)
        requireOwnUpload(upload);
    bv::uploads::requireBoundedUploads(uploads);
    std::vector<UploadedFile> files;
    // The number of files taken so far is also the index of the current upload. With three uploads
    // and two names, the third gets an empty name, is read and deleted like the others, and is
    // then cut off by the resize. With two uploads and three names, the surplus name is ignored.
    for (const bv::GridFSFileInfo& upload : uploads)
        files.push_back(takeUpload(files.size() < names.size() ? names[files.size()] : "", upload));

    // An upload without a name has left the database all the same.
    files.resize(std::min(files.size(), names.size()));
    return files;
}

void Application::requireOwnUpload(const bv::GridFSFileInfo& upload) const
{
    if (upload.getCollectionName() != getCollectionName())
        throw std::runtime_error("The uploaded file " + upload.getDocumentId() + " does not belong to this project");
}

UploadedFile Application::takeUpload(std::string name, const bv::GridFSFileInfo& upload) const
{
    // Repeats the check for takeUploads, but it is the only one for handleProjectImageSelected,
    // which comes here directly.
    requireOwnUpload(upload);
    // The content stays in its stored, compressed form. The uncompressed size has to go with it,
    // because UploadedFile::decode needs it to inflate the bytes.
    return {std::move(name), bv::uploads::takeUploadAsStored(upload), upload.getUncompressedSize()};
}

} // namespace projectTree
