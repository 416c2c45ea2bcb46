#pragma once

#include "BVCommunication/Dispatch/ActionHandler.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVModelEntities/Library/UserLibraryElement.h"
#include "ShelfService/Storage/MongoWrapper.h"

#include <string>

namespace bv::shelf {

/// The shelf service: its start, and the requests of entities that want elements of the library.
///
/// Every request that reads the library names a database login, which is checked before anything is read; the shelf
/// then works with the rights of its own user, so that a login cannot reach more than the library.
class Application {
public:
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

private:
    Application();

    /// Reads the login of a request and checks it. Throws std::runtime_error when the server refuses it.
    void requireLogin(const JsonDocument& request) const;
    /// The user's own name, as the login says.
    std::string loggedInUser(const JsonDocument& request) const;
    /// Stores the elements one after the other, each depending on the one before, until one needs the user's answer.
    void processNextLibraryElement(std::list<JsonDocument> elements, std::optional<UID> link, const std::string& owner,
                                   const std::string& clientUrl);
    void storeUserElement(UserLibraryElement& element, std::optional<UID>& link, const std::string& clientUrl,
                          const std::string& success);
    void sendToClient(const std::string& clientUrl, std::string message) const;
    void sendDisplayMessage(const std::string& text, const std::string& clientUrl) const;

    /// In C, and then in C + "_User".
    MongoWrapper::Lookup findInCollectionPair(const std::string& collection, const std::string& identifier,
                                              int64_t version) const;

    std::string m_serviceUrl;
    MongoWrapper m_storage;
    std::string m_contextKey;
    ActionHandler m_actions;
};

} // namespace bv::shelf
