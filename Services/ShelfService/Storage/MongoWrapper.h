#pragma once

#include "BVDataStorage/Mongo/Client.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "BVModelEntities/Library/LibraryElement.h"
#include "BVModelEntities/Library/LibraryElementSelectionCfg.h"

#include <optional>
#include <string>

namespace bv::shelf {

/// The shelf's access to its database "Libraries": one collection of documents per kind of element, one document per
/// version, the content in a GridFS bucket of the collection's name, and the collection "BuildInfo".
///
/// Look-ups answer the element's complete JSON text, the empty text when there is none, and Failed when the database
/// could not be asked: the two must never be confused, or a failed look-up would store a second version 1.
class MongoWrapper {
public:
    static constexpr char DatabaseName[] = "Libraries";

    enum class Outcome { Found, NotFound, Failed };
    struct Lookup {
        Outcome outcome = Outcome::NotFound;
        /// The complete document, when found.
        std::string document;

        bool isFound() const { return outcome == Outcome::Found; }
    };

    /// Logs in as the shelf's own user. Throws mongo::Exception when the server refuses.
    void connect(const std::string& address, const std::string& user, const std::string& password);
    bool isConnected() const { return m_client.has_value(); }

    /// The site this shelf serves; it names the site in the log only, since the stored library is the same for all.
    void setSiteID(std::string id) { m_siteID = std::move(id); }

    /// Whether the server accepts this login. Each request of a user is checked so, since the shelf itself works with
    /// the rights of its own user.
    bool acceptsLogin(const std::string& user, const std::string& password) const;
    struct Account {
        /// Stays the account's, whatever it is renamed to, and never becomes another account's.
        std::string id;
        std::string name;
    };
    /// The account whose login the database user is, as the credential service has recorded it: the account's role,
    /// which the database user holds, and the account that has that role. Nothing for a database user of no account,
    /// such as the administrator.
    std::optional<Account> accountOfLogin(const std::string& databaseUser) const;

    /// Creates the collection when it does not exist yet; another process creating it meanwhile is no failure.
    bool ensureDatabaseAndCollection(const std::string& collection) const;
    /// An element ID that no element has had.
    static UID newElementID();
    /// Stores a new document with its content. The owner, by name and ID, is stored when it is not empty. Throws
    /// mongo::Exception.
    void addNewDocument(const std::string& collection, const LibraryElement& element, const std::string& owner = {},
                        const std::string& ownerID = {}) const;
    /// Gives the stored document of the element's name new content, metadata and version. The new content is stored
    /// and referenced before the old one is removed, so a failure keeps the element whole. Throws mongo::Exception.
    void updateGridFSAndMetadata(const std::string& collection, const LibraryElement& element, int64_t version) const;

    /// By name, by the decimal "LibraryElementID" when no document has that name, or by "_id".
    Lookup getCompleteDocument(const std::string& collection, const std::string& identifier) const;
    Lookup getCompleteDocumentWithVersion(const std::string& collection, const std::string& identifier,
                                          int64_t version) const;
    Lookup getNewestCompleteDocument(const std::string& collection, const std::string& identifier) const;
    /// The same without "Data", for comparing and versioning, which need neither the content nor its transfer.
    Lookup getNewestDocument(const std::string& collection, const std::string& identifier) const;
    Lookup getDocument(const std::string& collection, const std::string& identifier) const;
    /// Whether a document has the name, or the element ID; without loading content.
    std::optional<bool> hasName(const std::string& collection, const std::string& name) const;
    std::optional<bool> hasElementID(const std::string& collection, UID id) const;

    /// What the account's elements in the collections of users take, every version counted: their documents and the
    /// bytes of their content. Nothing when the library cannot be read.
    std::optional<int64_t> countOwnedBytes(const std::string& ownerID) const;

    /// {"Documents":[...]}: the newest document of each name that passes the filters, with "Versions" and
    /// "VersionDetails". Empty on failure.
    std::string getDocumentList(const LibraryElementSelectionCfg& selection) const;

    /// Empty when none is stored or on failure.
    std::string getBuildInformation() const;
    bool setBuildInformation(const std::string& information) const;

private:
    enum class Selection { Any, Version, Newest };

    Lookup lookUp(const std::string& collection, const std::string& identifier, Selection selection, int64_t version,
                  bool withContent = true) const;
    /// Any version of the identified element.
    std::optional<bson::Document> findDocumentByIdentifier(const mongo::Collection& documents,
                                                           const std::string& identifier) const;
    std::optional<bson::Document> findDocumentByIdentifierAndVersion(const mongo::Collection& documents,
                                                                     const std::string& identifier,
                                                                     int64_t version) const;
    std::optional<bson::Document> findNewestDocumentByIdentifier(const mongo::Collection& documents,
                                                                 const std::string& identifier) const;
    /// The highest version that passes the filter; of equal versions the last stored one.
    std::optional<bson::Document> selectNewestDocument(const mongo::Collection& documents,
                                                       const bson::Document& filter) const;
    std::string loadDocumentData(const bson::View& document, const std::string& collection, bool withContent) const;
    /// The bytes of one GridFS file of the collection's bucket; nothing when it cannot be read.
    std::optional<std::string> loadGridFSData(const bson::ObjectId& id, const std::string& collection) const;
    /// The element collections' index on "LibraryElementID", and the user collections' on "OwnerID"; neither unique.
    void createIndexesIfNotExist(const std::string& collection) const;
    /// All additional-information and metadata filters together, or the empty filter.
    static bson::Document buildFilter(const LibraryElementSelectionCfg& selection);

    const mongo::Client& client() const;

    std::string m_address;
    std::string m_siteID;
    std::optional<mongo::Client> m_client;
};

} // namespace bv::shelf
