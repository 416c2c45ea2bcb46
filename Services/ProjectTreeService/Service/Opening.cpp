/*
 * Turns a project or document item of the tree into a request to the UI to open it. The stored
 * item is read first and checked for its class; a document must also lead to a data entity that
 * can be loaded. Then one request is built: a project with its information, a text file as a text
 * editor setup, or another document with its whole content inside the message. Failures on the way
 * are worded and logged in one place and returned as the reply, so the same methods serve a double
 * click and the opening of a whole selection.
 */
#include "BVCommunication/Actions/Opening.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalDocumentItem.h"
#include "BVBlockEntities/Hierarchy/EntityBlockHierarchicalProjectItem.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/GraphicsEditor.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/Views.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Project/ProjectInformation.h"
#include "BVCore/Service/BasicServiceInformation.h"
#include "BVCore/Text/EntityName.h"
#include "BVCore/Text/String.h"
#include "BVGui/Views/TextEditorCfg.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"
#include "ProjectTreeService/Service/Application.h"

namespace projectTree {

namespace {

/// Words and logs the failures to open one item.
struct OpeningFailure {
    const char* origin;
    // Held by reference, so the item must outlive this object; here both last no longer than the
    // request method that uses them.
    const bv::EntityInformation& item;

    // The details land inside the braces after the version, so they must start with a comma. With
    // ", \"DataEntityID\": 12" the text ends in "\"Version\": 3, \"DataEntityID\": 12 }".
    bv::ReturnMessage operator()(const std::string& reason, const std::string& details = {}) const
    {
        const std::string text = reason + " { \"Name\": \"" + item.getEntityName() +
                                 "\", \"UID\": " + std::to_string(item.getEntityID()) +
                                 ", \"Version\": " + std::to_string(item.getEntityVersion()) + details + " }";
        BV_LOG_AS(origin, bv::ERROR_LOG, text);
        return bv::ReturnMessage::failed(text);
    }

    /// For an item that could not be read as the expected class.
    bv::ReturnMessage ofReading(const EntityBase* entity, const std::string& expectedType) const
    {
        // A null entity means that the read itself gave nothing. An entity that is there but
        // failed the caller's cast has the wrong class, and then both class names are reported.
        if (!entity)
            return (*this)("Could not read entity from database");
        return (*this)("Invalid entity type",
                       ", \"Type\": \"" + item.getEntityType() + "\", \"ExpectedType\": \"" + expectedType + '"');
    }
};

bv::ReturnMessage replyForSending(bool isSent)
{
    // Sending is the last step that can fail, and this failure is not logged here; whoever gets
    // the reply has to report it.
    return isSent ? bv::ReturnMessage::ok() : bv::ReturnMessage::failed("No UI connected");
}

} // namespace

void Application::handleOpenSelectedItems()
{
    // There is no event to answer here, so a failed reply would be lost, "No UI connected" above
    // all. It is logged, and the loops go on with the next item.
    const auto logFailure = [](const bv::ReturnMessage& reply) {
        if (!reply.isOk())
            BV_LOG_AS("Application::handleOpenSelectedItems", bv::ERROR_LOG, reply.getWhat());
    };

    // Named so that it lasts to the end of the method and spans both loops; an unnamed object
    // would be gone before the first request.
    const bv::MessageQueuingScope queuing(*this);
    for (const bv::EntityInformation& project : getSelectedProjectInfos())
        logFailure(requestToOpenProject(project));
    for (const bv::EntityInformation& document : getSelectedDocumentInfos())
        logFailure(requestToOpenDocument(document));
}

bv::ReturnMessage Application::requestToOpenProject(const bv::EntityInformation& item)
{
    using ProjectItem = bv::EntityBlockHierarchicalProjectItem;
    const std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(item);
    // The cast gives null both for a missing entity and for one of another class; ofReading tells
    // the two apart from the uncast pointer.
    const auto* project = dynamic_cast<const ProjectItem*>(entity.get());
    if (!project)
        return OpeningFailure{"Application::requestToOpenProject", item}.ofReading(entity.get(),
                                                                                   ProjectItem::className());

    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::opening::OpenProject)
        .add(bv::keys::ui::Config, project->getProjectInformation());
    // The version key is sent only when the item is set to a version of its own. Without the key
    // the request names no version, which stands for the latest.
    if (!project->getUseLatestVersion())
        request.add(bv::keys::opening::ProjectVersion, project->getCustomVersion());
    return replyForSending(sendMessage(true, bv::serviceNames::Ui, request));
}

bv::ReturnMessage Application::requestToOpenDocument(const bv::EntityInformation& item)
{
    using DocumentItem = bv::EntityBlockHierarchicalDocumentItem;
    const OpeningFailure fail{"Application::requestToOpenDocument", item};

    const std::unique_ptr<EntityBase> entity = bv::EntityAPI::readEntityFromEntityIDandVersion(item);
    auto* document = dynamic_cast<DocumentItem*>(entity.get());
    if (!document)
        return fail.ofReading(entity.get(), DocumentItem::className());
    // Tested before the lookup, so that an item without data gets a message of its own instead of
    // a failed search for an invalid ID.
    if (document->getDocumentID() == bv::invalidUID)
        return fail("Document entity does not have a valid data entity assigned");

    const std::string details = ", \"DataEntityID\": " + std::to_string(document->getDocumentID());
    bv::EntityInformation dataInformation;
    if (!bv::ModelServiceAPI::getEntityInformation(document->getDocumentID(), dataInformation))
        return fail("Could not determine document data entity information", details);
    // Loaded before the document type is looked at. The text editor request does not use these
    // bytes, but a text document whose data is gone is thus reported here as well, before an
    // editor is asked for.
    const auto data = bv::EntityAPI::read<EntityBinaryData>(dataInformation);
    if (!data)
        return fail("Could not load document data entity", details);

    // Only the text file class gets an editor; each other document type is sent as a raw file.
    if (document->getDocumentType() == EntityFileText::className())
        return requestToOpenTextEditor(*document);
    return requestToOpenRawFile(*data, *document);
}

bv::ReturnMessage Application::requestToOpenRawFile(const EntityBinaryData& data,
                                                    const bv::EntityBlockHierarchicalDocumentItem& document)
{
    // A reference into the data entity, which the caller keeps alive until the message is sent.
    // The bytes are compressed and then written as Base64, as JSON cannot carry raw bytes. The
    // length sent along is the one before compression: a file of 1000 bytes gives 1000, however
    // short the encoded text is.
    const std::vector<char>& bytes = data.getData();
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::opening::OpenRawFile)
        .add(bv::keys::model::EntityName, document.getName())
        .add(bv::keys::ui::FileContent, bv::String::compressBase64(bytes.data(), bytes.size()))
        .add(bv::keys::ui::FileUncompressedLength, uint64_t{bytes.size()})
        .add(bv::keys::ui::FileName, *bv::EntityName::getSubName(document.getName()))
        .add(bv::keys::opening::FileType, document.getDocumentExtension());
    return replyForSending(sendMessage(true, bv::serviceNames::Ui, request));
}

bv::ReturnMessage Application::requestToOpenTextEditor(bv::EntityBlockHierarchicalDocumentItem& document)
{
    bv::VisualisationCfg visualisation;
    // The configuration must be complete before the request is built, since it is used twice: it
    // goes into the request as it is, and the document derives its text configuration from it.
    // Index 0 with one chunk only asks for the start of the text, which replaces what the viewer
    // showed. The entity named is the tree's document item, not its data entity.
    visualisation.setAsActiveView(true);
    visualisation.setOverrideViewerContent(true);
    visualisation.setLoadNextChunkOnly(true);
    visualisation.setNextChunkStartIndex(0);
    visualisation.setVisualisingEntities({document.getEntityID()});

    // The editor belongs to the model service, which gives further chunks and saves the text.
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::views::SetupTextEditor)
        .add(bv::keys::graphics::VisualizationConfig, visualisation);
    bv::BasicServiceInformation(bv::serviceNames::Model).addToJsonObject(request, request.GetAllocator());
    request.add(bv::keys::ui::Config, document.getTextConfig(visualisation));
    return replyForSending(sendMessage(true, bv::serviceNames::Ui, request));
}

} // namespace projectTree
