/*
 * Lets a service have an element picked from the library in a user's client, and hands the picked
 * element back to that service. A request gathers the models of a collection and of its "_User"
 * twin and sends them to the client with a signed context that records who asked, for what, and
 * which models were shown. Nothing about an open dialog is kept here: the confirmation or
 * cancellation must bring the context back, and it is opened and its client checked before any
 * other field of the answer is used. A confirmed element is then read whole from storage and sent
 * to the callback service in the context, a cancelled one as an empty element.
 */
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LoggedText.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"
#include "ShelfService/Service/Application.h"

#include <openssl/evp.h>

#include <algorithm>
#include <thread>

namespace bv::shelf {

namespace {

// With the pause of 500 ms after each failure, 30 attempts spend at least 15 seconds before the
// message is given up.
constexpr int dialogAttempts = 30;

/// The models of one collection, and the metadata keys by which the dialog filters, each once.
void processLibraryDocuments(const std::string& list, const std::string& collection, ModelLibraryDialogCfg& dialog,
                             std::list<std::string>& filters)
{
    // An empty, unreadable or differently shaped list adds nothing and raises no error, so the
    // caller sees a failed read and an empty collection alike.
    JsonDocument documents;
    if (list.empty() || !documents.fromJson(list) || !json::isArray(documents, "Documents"))
        return;
    for (const ConstJsonObject& document : json::getObjectList(documents, "Documents")) {
        if (!json::isString(document, "Name")) {
            BV_LOG_WARNING("Document missing Name field, skipping");
            continue;
        }
        LibraryModel model(json::getString(document, "Name"), {}, {});
        model.setVersions(json::getInt64Vector(document, "Versions"));
        LibraryModel::VersionDetails details;
        for (const ConstJsonObject& detail : json::getObjectList(document, "VersionDetails")) {
            // Details of one version hold their metadata as a list of "Key" and "Value" pairs;
            // when a key occurs twice, the later value stays. These keys do not become filters.
            LibraryModel::VersionInfo info;
            info.owner = json::getString(detail, "Owner");
            for (const ConstJsonObject& entry : json::getObjectList(detail, "MetaData"))
                info.metaData[json::getString(entry, "Key")] = json::getString(entry, "Value");
            details.emplace(json::getInt64(detail, "Version"), std::move(info));
        }
        model.setVersionDetails(std::move(details));
        if (json::isString(document, "Owner"))
            model.setOwner(json::getString(document, "Owner"));
        // The model carries its own collection, since the dialog mixes two of them and the same
        // name may occur in both. The answer is matched on collection and name together.
        model.setCollectionName(collection);
        // This object is spelled "metaData", unlike the "MetaData" list inside the version
        // details, and JSON names are case-sensitive. It belongs to the whole document, and its
        // keys are what the dialog filters by.
        if (json::isObject(document, "metaData"))
            for (const auto& member : json::getObject(document, "metaData")) {
                const std::string key = member.name.GetString();
                // A value that is not text becomes empty, yet its key still counts as a filter.
                model.addMetaData(key, member.value.IsString() ? member.value.GetString() : "");
                // The list is shared by both collections, so a key found in the first is not added
                // again by the second, and the filters keep the order in which they were first
                // met.
                if (std::ranges::find(filters, key) == filters.end())
                    filters.push_back(key);
            }
        dialog.addModel(std::move(model));
    }
}

// HMAC with SHA-256 over the text, as Base64url. That alphabet has no '.', which lets the
// signature stand behind a point in the token.
std::string hmac(std::string_view key, std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, key.data(), key.size(),
                   reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, sizeof digest, &length))
        throw std::runtime_error("HMAC is not available");
    return String::toBase64Url(std::string_view(reinterpret_cast<const char*>(digest), length));
}

/// The answer to the service that asked, without content when the user cancelled.
void answerRequester(const std::string& ownUrl, LibraryElement element, const JsonDocument& context, const char* action)
{
    // The element is taken by value because its addressing fields are overwritten with those of
    // the context. The collection becomes the one that the dialog was asked for, even when the
    // element was found in the "_User" twin.
    element.setCollectionName(json::getString(context, "CollectionName"));
    element.setRequestingEntityID(json::getUInt64(context, "RequestingEntityID"));
    element.setCallBackService(json::getString(context, "CallbackService"));
    element.setEntityType(json::getString(context, "EntityType"));
    element.setNewEntityFolder(json::getString(context, "NewEntityFolder"));
    element.setPropertyName(json::getString(context, "PropertyName"));
    JsonDocument answer;
    answer.add("action", action).add("Config", element);
    msg::sendAsync(ownUrl, element.getCallBackService(), MessageType::Execute, answer.toJson());
}

/// What the dialog shows: each model by its collection and name, with its versions. The answer may take only these.
std::vector<JsonDocument> offeredModels(const ModelLibraryDialogCfg& dialog)
{
    // This list goes into the signed context, so a later answer is measured against what was shown
    // at that time, not against what the library holds by then.
    std::vector<JsonDocument> offered;
    for (const LibraryModel& model : dialog.getModels())
        offered.push_back(JsonDocument()
                              .add("CollectionName", model.getCollectionName())
                              .add("Name", model.getName())
                              .add("Versions", model.getVersions()));
    return offered;
}

/// Whether the dialog showed the version of the collection's element; any of its versions when none is named.
bool wasOffered(const JsonDocument& context, const std::string& collection, const std::string& name, int64_t version)
{
    // The first model with this collection and name decides. With the versions 1 and 3 on offer, 3
    // is accepted, 2 is refused, and -1 is accepted because it names no version.
    if (!json::isArray(context, "Offered"))
        return false;
    for (const ConstJsonObject& model : json::getObjectList(context, "Offered"))
        if (json::getString(model, "CollectionName") == collection && json::getString(model, "Name") == name) {
            if (version <= 0)
                return true;
            const std::vector<int64_t> versions = json::getInt64Vector(model, "Versions");
            return std::ranges::find(versions, version) != versions.end();
        }
    return false;
}

} // namespace

/// On a thread of its own, so that an unreachable client holds up no other request.
void Application::sendConfigToUI(std::string message, const std::string& uiUrl) const
{
    // The thread is detached and outlives this call, so it works on copies of both addresses and
    // owns the message; a captured reference to uiUrl would dangle.
    std::thread([ownUrl = m_serviceUrl, clientUrl = uiUrl, text = std::move(message)] {
        for (int attempt = 1; attempt <= dialogAttempts; ++attempt) {
            std::string reply;
            // Delivery alone ends the attempts; the content of the reply is not looked at.
            if (msg::send(ownUrl, clientUrl, MessageType::Queue, text, reply))
                return;
            BV_LOG_ERROR("Request create dialog failed [Attempt " << attempt << " / " << dialogAttempts << "]");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        BV_LOG_ERROR("Request create dialog failed");
    }).detach();
}

// The token is the Base64url text of the context, a point, and the signature of that encoded text.
// It is signed but not encrypted: the client can read it, so nothing secret may be put into a
// context.
std::string Application::signContext(const JsonDocument& context) const
{
    const std::string text = String::toBase64Url(context.toJson());
    return text + "." + hmac(m_contextKey, text);
}

std::optional<JsonDocument> Application::openContext(const std::string& token) const
{
    // The first point separates text from signature, because neither part can contain one.
    const size_t point = token.find('.');
    if (point == std::string::npos)
        return std::nullopt;
    const std::string text = token.substr(0, point);
    const std::string signature = hmac(m_contextKey, text);
    // The lengths are compared first, since CRYPTO_memcmp reads as many bytes from the token as
    // the signature has. In "abc.wxyz" the point is at 3, which leaves 8 - 3 - 1 = 4 characters of
    // signature. The comparison takes the same time wherever the first difference lies.
    if (signature.size() != token.size() - point - 1 ||
        CRYPTO_memcmp(signature.data(), token.data() + point + 1, signature.size()) != 0)
        return std::nullopt;
    JsonDocument context;
    // Decoding and parsing wait until the signature fits, so the parser meets no text that was
    // changed on its way.
    if (!context.fromJson(String::fromBase64Url(text)))
        return std::nullopt;
    return context;
}

// Both collections are read with the same selection and fill one dialog and one filter list, the
// named collection first. The second read needs a copy of the selection because the collection
// name is part of it.
std::optional<ModelLibraryDialogCfg>
Application::createModelLibraryDialogCfg(const LibraryElementSelectionCfg& selection) const
{
    const std::string& collection = selection.getCollectionName();
    ModelLibraryDialogCfg dialog;
    std::list<std::string> filters;
    processLibraryDocuments(m_storage.getDocumentList(selection), collection, dialog, filters);
    LibraryElementSelectionCfg ofUsers = selection;
    ofUsers.setCollectionName(collection + "_User");
    processLibraryDocuments(m_storage.getDocumentList(ofUsers), collection + "_User", dialog, filters);
    // One empty collection is normal; the selection counts as without result when both together
    // bring no model.
    if (dialog.getModels().empty()) {
        BV_LOG_ERROR("ModelInfoDoc is empty: Failed to get model infos");
        return std::nullopt;
    }
    for (std::string& filter : filters)
        dialog.addFilter(std::move(filter));
    dialog.setName("Library Selection");
    dialog.setTitle("Select Library Element");
    return dialog;
}

/// The model of a session asks, and names itself and the session's client. A client could name another session's model
/// there, and have the shelf deliver into it, so it cannot ask.
std::string Application::handleCreateConfig(JsonDocument& request)
{
    requireBackEnd(request);
    requireLogin(request);
    LibraryElementSelectionCfg selection;
    selection.setFromJsonObject(json::getObject(request, "Config"));
    const std::string uiUrl = json::getString(request, "Service.URL");
    const std::string collection = selection.getCollectionName();

    // Without models the client still gets a dialog, an empty one, so that its user can cancel and
    // the asking service gets its answer. Nothing is on offer then, so a confirmation would be
    // refused.
    ModelLibraryDialogCfg dialog = createModelLibraryDialogCfg(selection).value_or(ModelLibraryDialogCfg());

    // The client sees no password: it returns only the signed context.
    JsonDocument context;
    // Whatever the later answer needs has to be in here, because the handlers of the answer take
    // the receiver, the collection and the entity from the context and not from the request.
    // "ClientUrl" is what requireClient compares the answering client with.
    context.add("CollectionName", collection)
        .add("RequestingEntityID", selection.getRequestingEntityID())
        .add("CallbackService", json::getString(request, "Sender.URL"))
        .add("EntityType", selection.getEntityType())
        .add("NewEntityFolder", selection.getNewEntityFolder())
        .add("PropertyName", selection.getPropertyName())
        .add("ClientUrl", uiUrl)
        .add("Offered", offeredModels(dialog));
    JsonDocument message;
    message.add("action", "UI.ModelDialog")
        .add("Sender.URL", m_serviceUrl)
        .add("Model.Entity.ID", selection.getRequestingEntityID())
        .add("Collection.Name", collection)
        .add("DB.Username", json::getString(request, "DB.Username"))
        .add("DB.Password", "")
        .add("Database.URL", "")
        .add("Info", signContext(context))
        .add("Config", dialog)
        .add("PropertyName", selection.getPropertyName());

    // The reply below is given before the client has been reached; a failed delivery shows in the
    // log alone.
    sendConfigToUI(message.toJson(), uiUrl);
    return ReturnMessage::toJson(ReturnMessage::Ok, "The dialog is on its way");
}

std::string Application::handleModelDialogConfirmed(JsonDocument& request)
{
    const std::optional<JsonDocument> context = openContext(json::getString(request, "Info"));
    if (!context)
        return ReturnMessage::toJson(ReturnMessage::Failed, "The dialog's context has been altered");
    requireClient(request, json::getString(*context, "ClientUrl"));
    const std::string collection = json::getString(*context, "CollectionName");
    const std::string name = json::getString(request, "Value");
    // A missing or non-integer version becomes -1, which stands for the newest one, as do 0 and
    // other negative numbers.
    const int64_t version = json::isInt64(request, "Version") ? json::getInt64(request, "Version") : -1;
    // The client names the chosen model's collection in "Collection.Name", so that a user's element is never taken
    // for a built-in one of the same name and version. Only what the dialog showed counts: a name that it did not show,
    // such as another user's element that the filters left out, is not taken.
    const std::string ofUsers = collection + "_User";
    // For the collection "CircuitData", an answer naming "CircuitData_User" searches that one
    // alone. Any other value, or none, searches "CircuitData" and then "CircuitData_User". The
    // request's text is compared but not used as a collection name itself.
    const std::vector<std::string> places = json::getString(request, "Collection.Name") == ofUsers
                                                ? std::vector{ofUsers}
                                                : std::vector{collection, ofUsers};
    bool offered = false;
    MongoWrapper::Lookup found;
    for (const std::string& place : places) {
        if (!wasOffered(*context, place, name, version))
            continue;
        offered = true;
        // Without a version the newest is read at the time of the answer, which may be newer than
        // those the dialog listed.
        found = version > 0 ? m_storage.getCompleteDocumentWithVersion(place, name, version)
                            : m_storage.getNewestCompleteDocument(place, name);
        // The search goes on only after a clear "not found". A failed read ends it, since an
        // element of the second collection could otherwise be delivered in place of one that the
        // first may hold.
        if (found.outcome != MongoWrapper::Outcome::NotFound)
            break;
    }
    // Kept apart from "not found" below: this refuses a choice that the dialog did not show, while
    // the other means that a shown element could not be read. The name is free text of the client
    // here, so its length in the log is bounded.
    if (!offered) {
        BV_LOG_ERROR("Refused the answer of a library dialog that did not offer " << boundedForLog(name) << " in "
                                                                                  << collection);
        return ReturnMessage::toJson(ReturnMessage::Failed, "The library dialog did not offer this element");
    }
    if (!found.isFound()) {
        BV_LOG_ERROR("Get Models failed: " << name << " in " << collection);
        return ReturnMessage::toJson(ReturnMessage::Failed, "Document not found");
    }
    answerRequester(m_serviceUrl, LibraryElement::fromJson(found.document), *context, "Model.ModelDialog.Confirmed");
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

std::string Application::handleModelDialogCanceled(JsonDocument& request)
{
    // A cancellation passes the same two checks as a confirmation, because it too makes the shelf
    // send a message to the service named in the context.
    const std::optional<JsonDocument> context = openContext(json::getString(request, "Info"));
    if (!context)
        return ReturnMessage::toJson(ReturnMessage::Failed, "The dialog's context has been altered");
    requireClient(request, json::getString(*context, "ClientUrl"));
    answerRequester(m_serviceUrl, LibraryElement(), *context, "Model.ModelDialog.Canceled");
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

} // namespace bv::shelf
