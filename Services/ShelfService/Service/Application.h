#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVGui/Dialogs/ModelLibraryDialogCfg.h"
#include "BVModelEntities/Library/UserLibraryElement.h"
#include "ShelfService/Storage/MongoWrapper.h"

#include <filesystem>
#include <list>
#include <memory>
#include <string>

namespace bv::shelf {

/// The MD5 digest (RFC 1321) as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

/// How an element compares with the stored one of its name.
enum class ElementCheckStatus { NotFound, Identical, DependencyChanged, ContentChanged, CheckFailed };

/// The outcome of comparing a list of elements with the stored ones: the status of the last element that was
/// compared, with the stored record that it was compared with.
struct ElementCheckResult {
    ElementCheckStatus status = ElementCheckStatus::NotFound;
    std::shared_ptr<LibraryElement> existingElement;
    /// An element was taken out of the list because it could not be checked, or its dependency is not stored.
    bool elementsLeftOut = false;
};

/// Elements on their way into the library; user elements are kept as such.
using ElementList = std::list<std::shared_ptr<LibraryElement>>;

/// The shelf service: its start, and the requests of entities that want elements of the library.
///
/// Every request that reads the library names a database login, which is checked before anything is read; the shelf
/// then works with the rights of its own user, so that a login cannot reach more than the library.
class Application {
public:
    /// Where the deployment keeps the password of the shelf's own user when the start arguments hold none.
    static constexpr char PasswordSetting[] = "BRAVINE_ADMIN_PASSWORD";
    /// What one account may store, in MiB, as the database counts it for the account's projects; the shelf holds the
    /// elements that an account adds to the library to the same bound, since it stores them as its own user.
    static constexpr char AccountStorageSetting[] = "BRAVINE_ACCOUNT_STORAGE_MIB";
    static constexpr int64_t DefaultAccountStorageMib = 10'240;
    /// What one element that a user adds may hold: its content, name, file name and entries together. A model or a
    /// script is text that a person writes or a vendor ships; the shipped ones hold less than a KiB and a vendor's
    /// models of a whole family of parts some hundred KiB, so 4 MiB holds any of them many times. The element also
    /// travels whole through the client when its user is asked about overwriting it, and is copied into every project
    /// that chooses it, so it stays far below the 32 MiB that a client's connection passes.
    static constexpr int64_t MaximumUserElementBytes = 4 << 20;

    /// The value of AccountStorageSetting in bytes; the default when it is not set. Throws std::runtime_error, naming
    /// the setting, for anything but a whole number from 1 to 2^30.
    static int64_t readAccountStorageBound();
    /// What an element takes in the library, as MaximumUserElementBytes counts it.
    static int64_t countElementBytes(const LibraryElement& element);

    static Application& instance();

    /// The start sequence. Returns an exit code; 0 when the shelf is registered at the hub.
    int initialize(const std::string& ownUrl, const std::string& hubUrl, const std::string& scrambledPassword);

    const std::string& getServiceURL() const { return m_serviceUrl; }

    // Requests.cpp
    std::string handleGetCompleteSelectedDocument(JsonDocument& request);
    std::string handleLibraryElementRequest(JsonDocument& request);

    // Dialog.cpp
    std::string handleCreateConfig(JsonDocument& request);
    std::string handleModelDialogConfirmed(JsonDocument& request);
    std::string handleModelDialogCanceled(JsonDocument& request);

    // UserElements.cpp
    std::string handleAddNewUserElement(JsonDocument& request);
    std::string handleLibraryElementOverwritePromptResponse(JsonDocument& request);

    /// The dialog's context travels through the client and comes back with the answer. It is signed with a key that
    /// only this process knows, so that an answer cannot name another receiver, collection or entity.
    std::string signContext(const JsonDocument& context) const;
    /// Empty when the text is not one that this process has signed.
    std::optional<JsonDocument> openContext(const std::string& token) const;

    // LibraryUpdate.cpp

    /// Brings the stored library in line with the element files beside the program, "LibraryData/<kind>/": one
    /// "*.bvmeta.json" for each element and the content file that it names. True when every element is stored as it
    /// should be; an element that fails is logged and the run goes on, but the result tells, so that the next start
    /// tries again.
    bool launchModelLibraryUpdate(const std::string& serviceUrl, const std::string& scrambledPassword);
    /// The elements of one kind folder, in the order of their file names, with their hashes but without content.
    static std::list<LibraryElement> getLocalModels(const std::filesystem::path& kindFolder, const std::string& kind);
    /// The hash of the element's content file in the folder, or of its own data when the folder is empty.
    static void fillLibraryElementWithHash(LibraryElement& element, const std::filesystem::path& folder);
    /// Reads the content files. An element whose file cannot be read leaves the list, and the result is false.
    static bool addDataToLibraryElements(ElementList& elements, const std::filesystem::path& kindFolder);
    /// Compares each element with the stored one of its name, and with its dependency when asked to. What is stored
    /// unchanged leaves the list, and so does what cannot be checked: storing it could add a second version 1.
    ElementCheckResult updateOrCreateLibraryElement(ElementList& elements, bool checkDependency) const;
    /// Stores each element as version 1 or as the next version of the stored one, keeping its element ID; in place
    /// of the stored document, or beside it. The text of the first failure, empty when every element was stored.
    std::string addLibraryElement(ElementList& elements, bool updateInPlace) const;
    /// Gives the element an ID that no element has had.
    void ensureUniqueLibraryElementId(LibraryElement& element, const std::string& collection) const;
    /// The base name with the first free "_<n>"; nothing when the library cannot be read.
    std::optional<std::string> generateUniqueElementName(const std::string& baseName,
                                                         const std::string& collection) const;

private:
    Application();

    /// Reads the login of a request and checks it. Throws std::runtime_error when the server refuses it.
    void requireLogin(const JsonDocument& request) const;
    /// The name of the account whose login the request carries. Throws std::runtime_error when the login is refused or
    /// belongs to no account.
    MongoWrapper::Account loggedInUser(const JsonDocument& request) const;
    /// For the requests that only services of a session send: the shelf answers them in the session's client and
    /// with the addresses that they name. Throws std::runtime_error for a request that a client sent through its relay.
    static void requireBackEnd(const JsonDocument& request);
    /// For the answers to what the shelf has shown in a client: from the back end, or from the client that it was
    /// shown in. Throws std::runtime_error for another client.
    static void requireClient(const JsonDocument& request, const std::string& shownIn);
    /// Whether the stored element of the name belongs to another account, so that this one may not overwrite it.
    bool belongsToOther(const UserLibraryElement& element, const MongoWrapper::Account& owner) const;
    /// Stores the elements one after the other, each depending on the one before, until one needs the user's answer.
    void processNextLibraryElement(std::list<JsonDocument> elements, std::optional<UID> link,
                                   const MongoWrapper::Account& owner, const std::string& clientUrl);
    /// Stores the element unless its owner's elements would then take more than the account's bound.
    void storeUserElement(UserLibraryElement& element, std::optional<UID>& link, const std::string& clientUrl,
                          const std::string& success);
    /// Why the owner's elements have no room for this one; nothing when they have.
    std::optional<std::string> findNoRoomFor(const UserLibraryElement& element) const;
    /// Sends a message to the desktop client on a thread of its own, up to 30 attempts, so that an unreachable client
    /// holds up no other request.
    void sendConfigToUI(std::string message, const std::string& uiUrl) const;
    /// The dialog's models from the selected collection and its users' collection; nothing when there are none.
    std::optional<ModelLibraryDialogCfg> createModelLibraryDialogCfg(const LibraryElementSelectionCfg& selection) const;
    /// Asks the user whether the stored element of the same name is to be overwritten; the rest of the list goes on
    /// with the answer.
    void promptLibraryElementOverwrite(const UserLibraryElement& element, const std::list<JsonDocument>& remaining,
                                       std::optional<UID> link, const MongoWrapper::Account& owner,
                                       const std::string& clientUrl);
    void sendDisplayMessage(const std::string& text, const std::string& clientUrl) const;

    /// In C, and then in C + "_User".
    MongoWrapper::Lookup findInCollectionPair(const std::string& collection, const std::string& identifier,
                                              int64_t version) const;

    std::string m_serviceUrl;
    MongoWrapper m_storage;
    std::string m_contextKey;
    int64_t m_accountStorageBytes = DefaultAccountStorageMib << 20;
    ActionHandler m_actions;
};

} // namespace bv::shelf
