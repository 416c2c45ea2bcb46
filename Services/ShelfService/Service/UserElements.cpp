/*
 * Takes in the library elements that a user sends as a list and stores them one by one under the
 * account of the login. Each element is checked for its collection, its size, its owner and its
 * difference from what is stored, and the user hears the result as a display message. When an
 * overwrite needs consent, the loop stops and the rest of the list travels inside the prompt; the
 * handler of the answer settles that one element and then resumes the loop. A link carries the ID
 * of the element last stored or kept to the next one, which records it as its dependency.
 */
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Dialogs/MessageDialogCfg.h"
#include "ShelfService/Service/Application.h"

namespace bv::shelf {

namespace {

// The array includes the closing zero, so its length as a suffix is sizeof userSuffix - 1, which
// is 5.
constexpr char userSuffix[] = "_User";

/// The objects of an array, each as a document of its own.
std::list<JsonDocument> documentsOf(const ConstJsonArray& entries)
{
    // Entries that are not objects are dropped without a message.
    std::list<JsonDocument> documents;
    for (const JsonValue& entry : entries)
        if (entry.IsObject()) {
            // The copy is made with the new document's own allocator, so it stays valid after the
            // request it came from is gone.
            JsonDocument copy;
            copy.CopyFrom(entry, copy.GetAllocator());
            documents.push_back(std::move(copy));
        }
    return documents;
}

} // namespace

// Adds up the texts and the content of an element, without its number fields and its owner. The
// same sum serves the limit for one element and the limit for one account, so a field added here
// tightens both.
int64_t Application::countElementBytes(const LibraryElement& element)
{
    size_t bytes = element.getName().size() + element.getFileName().size() + element.getHash().size() +
                   element.getData().size() + element.getCollectionName().size();
    for (const LibraryElement::Entries* entries : {&element.getMetaData(), &element.getAdditionalInfos()})
        for (const auto& [key, value] : *entries)
            bytes += key.size() + value.size();
    return static_cast<int64_t>(bytes);
}

// Returns the reason for a refusal as the end of a sentence, or nothing if the element fits. If
// the count fails, the element is refused, because an unknown sum cannot be held against the
// limit.
std::optional<std::string> Application::findNoRoomFor(const UserLibraryElement& element) const
{
    const std::optional<int64_t> used = m_storage.countOwnedBytes(element.getOwnerID());
    if (!used)
        return "the library elements of your account cannot be counted";
    // An element that fills the account exactly to its limit is still accepted. The shift by 20
    // turns bytes into MiB for the message: 1073741824 bytes read as 1024 MiB.
    if (*used + countElementBytes(element) > m_accountStorageBytes)
        return "the library elements of your account would exceed the " + std::to_string(m_accountStorageBytes >> 20) +
               " MiB that " + AccountStorageSetting + " allows one account";
    return std::nullopt;
}

void Application::sendDisplayMessage(const std::string& text, const std::string& clientUrl) const
{
    sendConfigToUI(JsonDocument().add("action", "UI.DisplayMessage").add("Msg", text).toJson(), clientUrl);
}

/// Users add elements only to the collections of users, and always as themselves.
std::string Application::handleAddNewUserElement(JsonDocument& request)
{
    requireBackEnd(request);
    // The owner comes from the login and is handed down from here; an owner named inside an
    // element is overwritten later.
    const MongoWrapper::Account owner = loggedInUser(request);
    const std::string clientUrl = json::getString(request, "Service.URL");
    std::list<JsonDocument> elements;
    if (json::isArray(request, "Config"))
        elements = documentsOf(json::getArray(request, "Config"));
    // Without an array the list is empty and nothing happens. The first element has no
    // predecessor, hence no link. The Ok below says that the list was worked through or is waiting
    // at a prompt; refusals of single elements reach the user as display messages.
    processNextLibraryElement(std::move(elements), std::nullopt, owner, clientUrl);
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

// True also when the look-up fails, so that a database error never reads as permission to
// overwrite. False needs either a free name or a readable document with the caller's own ID.
bool Application::belongsToOther(const UserLibraryElement& element, const MongoWrapper::Account& owner) const
{
    // The look-up without content is enough here, as the owner is a field of the document.
    const MongoWrapper::Lookup stored = m_storage.getNewestDocument(element.getCollectionName(), element.getName());
    if (stored.outcome == MongoWrapper::Outcome::NotFound)
        return false;
    // Nobody may overwrite what cannot be read, nor an element that names no owner. Names can be given up and taken
    // by another account, so the owner is known by the account's ID.
    JsonDocument document;
    return !stored.isFound() || !document.fromJson(stored.document) || !json::isString(document, "OwnerID") ||
           json::getString(document, "OwnerID").empty() || json::getString(document, "OwnerID") != owner.id;
}

// Stores one element if the account has room, and reports the outcome to the user. The link is
// changed only on success: after a refusal it still names the earlier element, and the next one in
// the list depends on that.
void Application::storeUserElement(UserLibraryElement& element, std::optional<UID>& link, const std::string& clientUrl,
                                   const std::string& success)
{
    // The shelf answers one request at a time, so nothing else is stored between the count and the storing.
    if (const std::optional<std::string> refusal = findNoRoomFor(element)) {
        BV_LOG_WARNING("Refused library element '" << element.getName() << "': " << *refusal);
        sendDisplayMessage("Library element '" + element.getName() + "' could not be stored: " + *refusal + ".\n",
                           clientUrl);
        return;
    }
    // The list shares this copy with addLibraryElement, and the ID for the link is read from the
    // same copy afterwards.
    auto stored = std::make_shared<UserLibraryElement>(element);
    ElementList elements{stored};
    // An empty text means success; otherwise it is the reason that the user gets to read.
    if (const std::string failure = addLibraryElement(elements, false); !failure.empty()) {
        sendDisplayMessage("Library element '" + element.getName() + "' could not be stored: " + failure + "\n",
                           clientUrl);
        return;
    }
    link = stored->getLibraryElementID();
    sendDisplayMessage(success, clientUrl);
}

void Application::promptLibraryElementOverwrite(const UserLibraryElement& element,
                                                const std::list<JsonDocument>& remaining, std::optional<UID> link,
                                                const MongoWrapper::Account& owner, const std::string& clientUrl)
{
    // The rest of the list waits in the prompt; its context is signed, and holds no password.
    JsonDocument context;
    // These keys are read again by handleLibraryElementOverwritePromptResponse, so both places
    // must change together. The URL of the client is part of the signed context, because the
    // answer is checked against it.
    context.add("element", element)
        .add("remainingElements", remaining)
        .add("dbUserName", owner.name)
        .add("dbUserID", owner.id)
        .add("DesktopClientUrl", clientUrl);
    // Left out when there is no link; the answer then starts without one as well.
    if (link)
        context.add("link", *link);
    MessageDialogCfg dialog;
    dialog.setText("The library element \"" + element.getName() + "\" already exists.\n\nDo you want to overwrite it?");
    dialog.setTitle("Bravine");
    dialog.setIcon(MessageDialogCfg::Question);
    dialog.setButtons(MessageDialogCfg::BasicButtons(MessageDialogCfg::Yes) | MessageDialogCfg::No);
    JsonDocument prompt;
    prompt.add("action", "UI.PromptInformation")
        .add("Sender.URL", m_serviceUrl)
        .add("CallbackAction", "SFS.Prompt.OverwriteUserElement")
        .add("Config", dialog)
        .add("Info", signContext(context));
    sendConfigToUI(prompt.toJson(), clientUrl);
}

// Works through the list until it is empty or an element needs the user's consent. Say A, B and C
// arrive and A is stored already with ID 7: the link becomes 7 and B gets the DependencyID "7". If
// B differs from its stored namesake, the prompt takes B, the list with C and the link 7. After a
// Yes, B is stored, the link becomes B's ID, and C continues with it.
void Application::processNextLibraryElement(std::list<JsonDocument> elements, std::optional<UID> link,
                                            const MongoWrapper::Account& owner, const std::string& clientUrl)
{
    while (!elements.empty()) {
        UserLibraryElement element;
        element.setFromJsonObject(elements.front().getConstObject());
        // Taken off before any check, so that each "continue" moves on to the next element and a
        // prompt receives only those that follow.
        elements.pop_front();
        const std::string name = element.getName();
        const std::string collection = element.getCollectionName();
        // "Parts_User" passes. "_User" alone has the right ending but no name before it, and is
        // refused by the comparison with 5.
        if (!collection.ends_with(userSuffix) || collection.size() == sizeof userSuffix - 1) {
            BV_LOG_ERROR("Refused library element '" << name << "' for collection '" << collection << "'");
            sendDisplayMessage("Library element '" + name +
                                   "' was refused: users add elements only to collections "
                                   "whose names end in \"" +
                                   userSuffix + "\".\n",
                               clientUrl);
            continue;
        }
        if (const int64_t bytes = countElementBytes(element); bytes > MaximumUserElementBytes) {
            BV_LOG_ERROR("Refused library element '" << name << "' of " << bytes << " bytes");
            sendDisplayMessage("Library element '" + name + "' was refused: it holds " + std::to_string(bytes) +
                                   " bytes, more than the " + std::to_string(MaximumUserElementBytes >> 20) + " MiB (" +
                                   std::to_string(MaximumUserElementBytes) + " bytes) that a library element may hold.\n",
                               clientUrl);
            continue;
        }
        // Set before the comparison and the storing, so whatever owner the sender wrote into the
        // element has no effect.
        element.setOwner(owner.name);
        element.setOwnerID(owner.id);
        // Added before the element is compared, since a changed dependency is one of the results
        // that the comparison can give.
        if (link)
            element.addAdditionalInfo("DependencyID", std::to_string(*link));
        fillLibraryElementWithHash(element, {});
        if (!m_storage.ensureDatabaseAndCollection(collection)) {
            BV_LOG_ERROR("Failed to ensure database and collection '" << collection << "'");
            sendDisplayMessage("Library element '" + name + "' could not be stored: the collection '" + collection +
                                   "' cannot be created.\n",
                               clientUrl);
            continue;
        }
        // The check works on a copy in a list of its own; the element here stays as it is for the
        // storing or the prompt.
        ElementList checked{std::make_shared<UserLibraryElement>(element)};
        const ElementCheckResult result = updateOrCreateLibraryElement(checked, false);
        // Ownership is settled before the status is looked at. Otherwise an element of another
        // user could be offered for overwriting, or be updated without a question.
        if (result.existingElement && belongsToOther(element, owner)) {
            // Whoever loads the element by its name must get what its owner stored, so this one gets a name of its own.
            const std::optional<std::string> free = generateUniqueElementName(name, collection);
            if (!free) {
                sendDisplayMessage("Library element '" + name + "' could not be stored: the library cannot be read.\n",
                                   clientUrl);
                continue;
            }
            BV_LOG_INFO("Library element '" << name << "' belongs to another user. Adding it as '" << *free << "'.");
            element.setName(*free);
            // The element is now a new one under a new name, so its ID must not be shared with the
            // one it was compared with.
            ensureUniqueLibraryElementId(element, collection);
            storeUserElement(element, link, clientUrl,
                             "Library element '" + name + "' belongs to another user. Yours was added as '" + *free +
                                 "'.\n");
            continue;
        }
        switch (result.status) {
        case ElementCheckStatus::NotFound:
            BV_LOG_INFO("Adding new library element '" << name << "'");
            ensureUniqueLibraryElementId(element, collection);
            storeUserElement(element, link, clientUrl, "Library element '" + name + "' added successfully.\n");
            break;
        case ElementCheckStatus::Identical:
            BV_LOG_INFO("Library element '" << name << "' already exists with identical content. Skipping.");
            // Nothing is stored, yet the next element must depend on something that exists, so the
            // link takes the ID of the stored twin.
            link = result.existingElement->getLibraryElementID();
            sendDisplayMessage("Library element '" + name +
                                   "' already exists with identical content. Skipping addition.\n",
                               clientUrl);
            break;
        case ElementCheckStatus::DependencyChanged:
            BV_LOG_INFO("Library element '"
                        << name << "' content unchanged, dependency changed. Auto-updating dependency link.");
            // Stored without a question, because the content that the user would be asked about is
            // the same.
            storeUserElement(element, link, clientUrl, "Library element '" + name + "' dependency link updated.\n");
            break;
        case ElementCheckStatus::ContentChanged:
            BV_LOG_INFO("Library element '" << name
                                            << "' exists with different content. Prompting user for overwrite...");
            // The loop must end here: the elements after this one may depend on it, and its ID is
            // settled only by the answer.
            promptLibraryElementOverwrite(element, elements, link, owner, clientUrl);
            return;
        // The link stays as it was, so the next element depends on the last one that was stored or
        // kept.
        case ElementCheckStatus::CheckFailed:
            BV_LOG_ERROR("Error checking existence of library element '" << name << "'. Skipping.");
            sendDisplayMessage("Library element '" + name + "' could not be checked, so it was not stored.\n",
                               clientUrl);
            break;
        }
    }
}

std::string Application::handleLibraryElementOverwritePromptResponse(JsonDocument& request)
{
    // Element, owner, link and client are taken from the signed context; the request itself
    // contributes the chosen button.
    const std::optional<JsonDocument> context = openContext(json::getString(request, "Info"));
    if (!context)
        return ReturnMessage::toJson(ReturnMessage::Failed, "The prompt's context has been altered");
    const std::string clientUrl = json::getString(*context, "DesktopClientUrl");
    requireClient(request, clientUrl);
    UserLibraryElement element;
    element.setFromJsonObject(json::getObject(*context, "element"));
    // The order of the members matters: the ID comes first, then the name.
    const MongoWrapper::Account owner{json::getString(*context, "dbUserID"), json::getString(*context, "dbUserName")};
    std::optional<UID> link;
    if (json::isUInt64(*context, "link"))
        link = json::getUInt64(*context, "link");
    std::list<JsonDocument> remaining;
    if (json::isArray(*context, "remainingElements"))
        remaining = documentsOf(json::getArray(*context, "remainingElements"));

    const std::string name = element.getName();
    switch (MessageDialogCfg::stringToButton(json::getString(request, "Result"))) {
    case MessageDialogCfg::Yes:
        // The answer may come long after the question; what is stored under the name by then is what counts.
        if (!belongsToOther(element, owner)) {
            BV_LOG_INFO("User confirmed to overwrite library element: " << name);
            storeUserElement(element, link, clientUrl,
                             "Library element '" + name + "' has been overwritten successfully.");
            break;
        }
        // The stored element belongs to someone else by now or cannot be read, so a Yes is handled
        // like a No and the user's element gets a free name.
        [[fallthrough]];
    case MessageDialogCfg::No: {
        BV_LOG_INFO("User declined to overwrite. Adding element with unique name.");
        // Without a free name the handler stops, and the remaining elements are not processed.
        const std::optional<std::string> free = generateUniqueElementName(name, element.getCollectionName());
        if (!free)
            return ReturnMessage::toJson(ReturnMessage::Failed, "The library cannot be read");
        const std::string& unique = *free;
        element.setName(unique);
        ensureUniqueLibraryElementId(element, element.getCollectionName());
        storeUserElement(element, link, clientUrl, "Library element added with unique name: '" + unique + "'.");
        break;
    }
    default: {
        // The user keeps the stored element, so the rest depends on that one.
        const auto stored = m_storage.getNewestDocument(element.getCollectionName(), name);
        // If the stored element is gone or cannot be read, the ID of the element in the prompt is
        // used instead.
        link = stored.isFound() ? LibraryElement::fromJson(stored.document).getLibraryElementID()
                                : element.getLibraryElementID();
        break;
    }
    }
    // Resumes the list where the prompt interrupted it. This may lead to another prompt, with a
    // shorter list in its context.
    processNextLibraryElement(std::move(remaining), link, owner, clientUrl);
    return ReturnMessage::toJson(ReturnMessage::Ok);
}

} // namespace bv::shelf
