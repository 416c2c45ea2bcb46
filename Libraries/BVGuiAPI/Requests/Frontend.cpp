/*
 * Builds each kind of request for the desktop client and passes it to one sending helper, whose
 * result the caller gets back. Requests that expect an answer name a callback action and carry
 * this service's URL, so that the client knows what to answer with and where. Selection requests
 * come in two forms, which differ in the key that lists the entities: by name or by ID. The calls
 * for a single entity wrap it in a list and use the calls for several.
 */
#include "BVGuiAPI/Requests/Frontend.h"

#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Service/ThisService.h"
#include "BVGuiAPI/Requests/GuiAPIManager.h"

namespace bv {

namespace {

// The base of the requests that tell the client which service they come from. The URL is read anew
// for each of them.
JsonDocument requestWithSender(const char* action)
{
    JsonDocument request = makeRequest(action);
    request.add(keys::ui::SenderUrl, ThisService::instance().getServiceURL());
    return request;
}

// Holds what both forms of selection share; the caller must still add the entities. All three
// parameters are bool, so swapped arguments would compile unnoticed: clearSelection comes before
// expandParents, as in the public calls.
JsonDocument selectionRequest(bool selected, bool clearSelection, bool expandParents)
{
    JsonDocument request = makeRequest(actions::ui::SetEntitySelected);
    request.add(keys::ui::IsSelected, selected)
        .add(keys::ui::ExpandParents, expandParents)
        .add(keys::ui::ClearSelection, clearSelection);
    return request;
}

// Takes the finished document, since it is turned into text here. Without a connected client the
// result is false and nothing is sent.
bool sendToFrontend(const JsonDocument& request)
{
    return GuiAPIManager::instance().sendQueuedRequestToFrontend(request.toJson());
}

} // namespace

bool Frontend::displayTemporaryStateMessage(const std::string& text, int32_t milliseconds)
{
    return sendToFrontend(
        makeRequest(actions::ui::DisplayStateMessage).add(keys::ui::Text, text).add(keys::ui::Timeout, milliseconds));
}

bool Frontend::promptChoice(const std::string& callbackAction, const std::string& title, const std::string& message,
                            MessageDialogCfg::BasicIcon icon, MessageDialogCfg::BasicButtons buttons,
                            const std::string& info)
{
    // The texts, icon and buttons travel as one nested configuration, whereas the file requests
    // below put their title straight into the request.
    MessageDialogCfg dialog;
    dialog.setTitle(title);
    dialog.setText(message);
    dialog.setIcon(icon);
    dialog.setButtons(buttons);

    // Unlike in DialogHandler, the info key is present even when the text is empty.
    return sendToFrontend(requestWithSender(actions::ui::PromptInformation)
                              .add(keys::ui::CallbackAction, callbackAction)
                              .add(keys::ui::Config, dialog)
                              .add(keys::ui::Info, info));
}

bool Frontend::requestFileForReading(const std::string& callbackAction, const std::string& title,
                                     const std::string& fileMask, bool loadContent, bool loadMultiple,
                                     const std::string& info)
{
    return sendToFrontend(requestWithSender(actions::ui::RequestFileForReading)
                              .add(keys::ui::CallbackAction, callbackAction)
                              .add(keys::ui::DialogTitle, title)
                              .add(keys::ui::FileMask, fileMask)
                              .add(keys::ui::LoadMultiple, loadMultiple)
                              .add(keys::ui::LoadContent, loadContent)
                              .add(keys::ui::Info, info));
}

bool Frontend::requestFileForWriting(const std::string& callbackAction, const std::string& title,
                                     const std::string& fileMask, const std::string& info)
{
    return sendToFrontend(requestWithSender(actions::ui::SelectFileForStoring)
                              .add(keys::ui::CallbackAction, callbackAction)
                              .add(keys::ui::DialogTitle, title)
                              .add(keys::ui::FileMask, fileMask)
                              .add(keys::ui::Info, info));
}

bool Frontend::writeDataToFile(const std::string& title, const std::string& fileName, const std::string& content,
                               uint64_t uncompressedLength)
{
    // No callback action goes along, so no answer is to be expected. The length is that of the
    // bytes before compression, not that of the content string.
    return sendToFrontend(requestWithSender(actions::ui::SaveFileContent)
                              .add(keys::ui::DialogTitle, title)
                              .add(keys::ui::FileName, fileName)
                              .add(keys::ui::FileContent, content)
                              .add(keys::ui::FileUncompressedLength, uncompressedLength));
}

bool Frontend::setEntitiesSelected(const std::list<std::string>& names, bool selected, bool clearSelection,
                                   bool expandParents)
{
    return sendToFrontend(selectionRequest(selected, clearSelection, expandParents).add(keys::ui::Name, names));
}

bool Frontend::setEntitiesSelected(const UIDList& ids, bool selected, bool clearSelection, bool expandParents)
{
    return sendToFrontend(selectionRequest(selected, clearSelection, expandParents).add(keys::model::ItemID, ids));
}

bool Frontend::setEntitySelected(const std::string& name, bool selected, bool clearSelection, bool expandParents)
{
    // The braces make a list that holds this one name, which picks the overload for names.
    return setEntitiesSelected(std::list{name}, selected, clearSelection, expandParents);
}

bool Frontend::setEntitySelected(UID id, bool selected, bool clearSelection, bool expandParents)
{
    // Naming the list type picks the overload for IDs.
    return setEntitiesSelected(UIDList{id}, selected, clearSelection, expandParents);
}

} // namespace bv
