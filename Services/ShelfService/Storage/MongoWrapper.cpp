/*
 * Keeps library elements in MongoDB and gives them back as JSON. An element is split in two: a
 * document with its fields, and a GridFS file with its content, which the document names in
 * "DataID". Writers upload the content first and then the document that refers to it; readers go
 * the other way, through one common look-up. A connection must be made before anything else, and
 * its client is shared by the methods, except for the login check, which opens its own. Most
 * methods log database errors and return them as a value, while the two that write elements let
 * them through to the caller.
 */
#include "ShelfService/Storage/MongoWrapper.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Identifiers/UniqueUIDGenerator.h"
#include "BVDataStorage/Mongo/Database.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace bv::shelf {

namespace {

constexpr char buildInfoCollection[] = "BuildInfo";
constexpr char buildInfoName[] = "BuildInformation";

/// The whole text as a signed decimal number; never a name such as "2N2222" that merely begins with digits.
std::optional<int64_t> wholeNumber(const std::string& text)
{
    // A number too large for 64 bits, such as "99999999999999999999", sets the error and counts as
    // no number. A leading plus sign is not accepted either.
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

// An ObjectId has 12 bytes and so 24 hexadecimal digits. The text is tested first, because an
// ObjectId is built from it right afterwards.
bool isObjectIdText(const std::string& text)
{
    return text.size() == 24 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// A document without a whole-number version counts as version 0, so that it can still be listed
// and compared.
int64_t versionOf(const bson::View& document)
{
    const bson::Element version = document["Version"];
    return version.isInteger() ? version.getInt64() : 0;
}

/// Empty for a document without an owner, and for one whose "Owner" another writer stored as something else.
std::string ownerOf(const bson::View& document)
{
    const bson::Element owner = document["Owner"];
    return owner.is(bson::Type::String) ? owner.getString() : std::string();
}

// Each value is written as text, which is the form that the filters on additional infos compare
// with.
bson::Document entries(const LibraryElement::Entries& values)
{
    bson::Builder builder;
    for (const auto& [key, value] : values)
        builder.append(key, value);
    return builder.extract();
}

/// A number in "C" form, as the metadata of other writers may hold them.
std::string metaDataText(const bson::Element& value)
{
    // Text is kept, whole numbers become plain digits, and 2.5 becomes "2.500000". Other types
    // give an empty text, which loadDocumentData leaves out.
    if (value.is(bson::Type::String))
        return value.getString();
    if (value.isInteger())
        return std::to_string(value.getInt64());
    if (value.is(bson::Type::Double)) {
        // Six decimals and the point take 7 characters, which leaves 57 for the digits before them
        // and a sign. A value such as 1e60 does not fit and yields an empty text.
        char text[64];
        const auto [end, error] =
            std::to_chars(text, text + sizeof text, value.getDouble(), std::chars_format::fixed, 6);
        return error == std::errc() ? std::string(text, end) : std::string();
    }
    return {};
}

} // namespace

// The new client replaces the old one only after the server has answered the ping. If that throws,
// the earlier connection and its address stay in use.
void MongoWrapper::connect(const std::string& address, const std::string& user, const std::string& password)
{
    mongo::Client client(DataStorageAPI::ConnectionAPI::getMongoURL(address, user, password));
    client.getDatabase("admin").runCommand(bson::document("ping", int32_t(1)));
    m_client = std::move(client);
    m_address = address;
}

// The way to the shared client for the methods below. Before connect() has succeeded it throws,
// which their handlers turn into the same result as any other database error.
const mongo::Client& MongoWrapper::client() const
{
    if (!m_client)
        throw mongo::Exception("The shelf is not connected to its database");
    return *m_client;
}

// Logs in to the server with the given name and password on a client of its own, which is dropped
// on return. The shelf's own connection is not touched. Whatever goes wrong, be it a wrong
// password or a server that does not answer, counts as a refusal.
bool MongoWrapper::acceptsLogin(const std::string& user, const std::string& password) const
{
    if (user.empty())
        return false;
    try {
        // The server's address is the shelf's own, never one that a request names.
        mongo::Client client =
            mongo::Client::withOneConnection(DataStorageAPI::ConnectionAPI::getMongoURL(m_address, user, password));
        client.getDatabase("admin").runCommand(bson::document("ping", int32_t(1)));
        return true;
    } catch (const std::exception& error) {
        BV_LOG_WARNING("Refused the login of " << user << ": " << error.what());
        return false;
    }
}

// Finds the account behind a database login by way of its roles. A login with the role "user-17"
// leads to the catalogue entry whose "user_role_name" is "user-17", prefix included, and that
// entry supplies the ID and the name. The first role with a usable entry decides.
std::optional<MongoWrapper::Account> MongoWrapper::accountOfLogin(const std::string& databaseUser) const
{
    constexpr std::string_view accountRolePrefix = "user-";
    try {
        const bson::Document reply = client().getDatabase("admin").runCommand(
            bson::document("usersInfo", bson::document("user", databaseUser, "db", "admin")));
        const mongo::Collection accounts(client(), "User", "Catalog");
        for (const bson::Element& user : reply["users"].getArray()) {
            // A user without a list of roles is passed over, so that it does not end the search
            // with an exception.
            if (!user["roles"].is(bson::Type::Array))
                continue;
            for (const bson::Element& role : user["roles"].getArray()) {
                if (!role["role"].is(bson::Type::String) || !role["role"].getStringView().starts_with(accountRolePrefix))
                    continue;
                const auto account = accounts.findOne(bson::document("user_role_name", role["role"].getString()));
                // An entry counts only with a name and a non-empty ID. An account with an empty ID
                // would own nothing that belongsToOther could recognise.
                if (account && (*account)["user_name"].is(bson::Type::String) &&
                    (*account)["user_id"].is(bson::Type::String) && !(*account)["user_id"].getStringView().empty())
                    return Account{(*account)["user_id"].getString(), (*account)["user_name"].getString()};
            }
        }
    } catch (const std::exception& error) {
        // An error gives the same result as a login without an account; the two differ only in the
        // log.
        BV_LOG_ERROR("The account of the login " << databaseUser << " cannot be found: " << error.what());
    }
    return std::nullopt;
}

// Tries in turn to find the collection, to create it, and to bring it into being by an insertion.
// Each step has its own handler, so that an error leads to the next step; only an error in the
// last one makes the result false.
bool MongoWrapper::ensureDatabaseAndCollection(const std::string& collection) const
{
    try {
        const mongo::Database database = client().getDatabase(DatabaseName);
        bool exists = false;
        // A check that fails leaves "exists" at false, and the creation is tried all the same.
        try {
            exists = database.hasCollection(collection);
        } catch (const std::exception& error) {
            BV_LOG_WARNING("Failed to check collection existence before creation attempt: " << error.what());
        }
        if (exists) {
            BV_LOG_DETAILED("Collection '" << collection << "' already exists in database '" << DatabaseName << "'");
            return true;
        }
        try {
            database.createCollection(collection);
            BV_LOG_INFO("Collection '" << collection << "' created in database '" << DatabaseName
                                       << "' via createCollection");
            return true;
        } catch (const std::exception& error) {
            BV_LOG_WARNING("createCollection threw an exception: " << error.what()
                                                                   << " - trying fallback creation method.");
        }
        // Asked again because the creation also fails when someone else was faster, and then there
        // is nothing left to do.
        try {
            if (database.hasCollection(collection)) {
                BV_LOG_DETAILED("Collection '" << collection
                                               << "' was created by another process during creation attempt");
                return true;
            }
            // An insertion creates the collection where the server would not create it otherwise.
            const mongo::Collection documents = database.getCollection(collection);
            // The placeholder has no name, so look-ups by name and lists pass over it in the
            // moment before it is deleted.
            const bson::Document placeholder = bson::document("_ensureCollection", true);
            documents.insertOne(placeholder);
            BV_LOG_INFO("Collection '" << collection << "' successfully created/ensured in database '" << DatabaseName
                                       << "' (placeholder insert)");
            if (documents.deleteOne(placeholder) > 0)
                BV_LOG_DETAILED("Placeholder document removed from collection '" << collection << "'");
            return true;
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Error creating collection '" << collection << "': " << error.what());
            return false;
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error in ensureDatabaseAndCollection: " << error.what());
        return false;
    }
}

void MongoWrapper::createIndexesIfNotExist(const std::string& collection) const
{
    // Errors are only logged, since the indexes make queries faster but do not change their
    // results. Asking for an index that already exists does nothing, so this can run after each
    // insertion.
    try {
        client()
            .getDatabase(DatabaseName)
            .getCollection(collection)
            .createIndex(bson::document("LibraryElementID", int32_t(1)));
        BV_LOG_DETAILED("Ensured index on LibraryElementID for collection '" << collection << "'");
    } catch (const std::exception& error) {
        BV_LOG_WARNING("Warning: Could not ensure index on LibraryElementID: " << error.what());
    }
    // Each element that a user adds counts what its owner has stored before.
    if (collection.ends_with("_User"))
        try {
            client()
                .getDatabase(DatabaseName)
                .getCollection(collection)
                .createIndex(bson::document("OwnerID", int32_t(1)));
        } catch (const std::exception& error) {
            BV_LOG_WARNING("Could not ensure the index on OwnerID of '" << collection << "': " << error.what());
        }
}

UID MongoWrapper::newElementID()
{
    // One generator serves the whole process. Being static, it is built at the first call and
    // keeps its state between calls.
    static UniqueUIDGenerator identifiers(0, 0);
    return identifiers.getUID();
}

// Stores an element as a new document and does not look for one of the same name; that is the
// caller's task. Exceptions pass through to the caller.
void MongoWrapper::addNewDocument(const std::string& collection, const LibraryElement& element,
                                  const std::string& owner, const std::string& ownerID) const
{
    const mongo::Database database = client().getDatabase(DatabaseName);
    // An ID drawn here goes into the document only. The element is const and keeps invalidUID, so
    // a caller that needs the ID must set it beforehand.
    const UID id = element.getLibraryElementID() == invalidUID ? newElementID() : element.getLibraryElementID();

    bson::Builder document;
    document.append("Name", element.getName())
        .append("Version", element.getVersion())
        .append("LibraryElementID", static_cast<int64_t>(id));
    // Either both owner fields are written or neither is. An element without them counts for no
    // account, and belongsToOther treats it as belonging to someone else.
    if (!owner.empty() || !ownerID.empty()) {
        document.append("Owner", owner).append("OwnerID", ownerID);
        BV_LOG_DETAILED("Added Owner '" << owner << "' to document '" << element.getName() << "'");
    }
    document.append("additionalInfos", entries(element.getAdditionalInfos()))
        .append("metaData", entries(element.getMetaData()))
        .append("originInformation", bson::document("fileName", element.getFileName(), "hash", element.getHash()));
    // The size is passed along with the pointer, so content with zero bytes in it is stored in
    // full.
    const std::string& data = element.getData();
    // The upload comes before the insertion because the document needs the ID of the file, and
    // because readers must not meet a document whose content is still to come.
    const bson::ObjectId content =
        database.getBucket(collection)
            .upload(collection, bson::Binary(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    BV_LOG_DETAILED("Uploaded content to GridFS with ID: " << content.toString());
    document.append("DataID", content);
    database.getCollection(collection).insertOne(document.getView());
    BV_LOG_INFO("Successfully added new document '" << element.getName() << "' to collection '" << collection << "'");
    // Comes last: by now the insertion has created the collection if it was not there, and a
    // failure here no longer affects the stored element.
    createIndexesIfNotExist(collection);
}

// Replaces content and fields of a stored element in an order that keeps it readable throughout:
// upload the new file, point the document to it, remove the old file. Throws if no document has
// the name.
void MongoWrapper::updateGridFSAndMetadata(const std::string& collection, const LibraryElement& element,
                                           int64_t version) const
{
    const mongo::Database database = client().getDatabase(DatabaseName);
    const mongo::Collection documents = database.getCollection(collection);
    // Read before the change, because the "_id" and the old "DataID" are needed further down.
    const std::optional<bson::Document> stored = documents.findOne(bson::document("Name", element.getName()));
    if (!stored)
        throw mongo::Exception("Document not found: " + element.getName());

    const mongo::Bucket bucket = database.getBucket(collection);
    const std::string& data = element.getData();
    const bson::ObjectId content =
        bucket.upload(collection, bson::Binary(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
    // These fields go into a "$set", so fields that are not named here, such as "Owner" and
    // "OwnerID", keep their stored values.
    bson::Builder changes;
    changes.append("DataID", content)
        .append("Version", version)
        .append("originInformation", bson::document("hash", element.getHash(), "fileName", element.getFileName()))
        .append("LibraryElementID", static_cast<int64_t>(element.getLibraryElementID()));
    // An empty map leaves the stored entries as they are. A map with entries replaces the stored
    // one as a whole; the two are not merged.
    if (!element.getMetaData().empty())
        changes.append("metaData", entries(element.getMetaData()));
    if (!element.getAdditionalInfos().empty())
        changes.append("additionalInfos", entries(element.getAdditionalInfos()));
    try {
        const mongo::UpdateResult result = documents.updateOne(bson::document("_id", (*stored)["_id"].getObjectId()),
                                                               bson::document("$set", changes.extract()));
        if (result.modified == 0)
            BV_LOG_WARNING("Document '" << element.getName() << "' was not modified");
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error updating GridFS and metadata: " << error.what());
        // The document still names the old content, so the new file is the one that has to go. The
        // exception is passed on, as the caller must learn that nothing was updated.
        bucket.remove(bson::Value(content));
        throw;
    }
    BV_LOG_INFO("Updated document '" << element.getName() << "' (Version: " << version << ")");

    // Only now that the document names the new content may the old one go.
    if (const bson::Element old = (*stored)["DataID"]; old.is(bson::Type::ObjectId)) {
        // The update is already complete, so a failure to remove the old file is logged and does
        // not reach the caller.
        try {
            bucket.remove(bson::Value(old.getObjectId()));
        } catch (const std::exception& error) {
            BV_LOG_WARNING("Warning deleting old GridFS: " << error.what());
        }
    }
}

// The server sorts and sends a single document. Of the versions 2, 3 and 3 it is the 3 with the
// higher "_id". Documents without a version come last.
std::optional<bson::Document> MongoWrapper::selectNewestDocument(const mongo::Collection& documents,
                                                                 const bson::Document& filter) const
{
    // Of equal versions the last stored one counts; "_id" grows with each insertion.
    return documents.findOne(filter, {.sort = bson::document("Version", int32_t(-1), "_id", int32_t(-1)), .limit = 1});
}

// A name is looked for first, so that a name which reads like an ID always finds its own element.

std::optional<bson::Document> MongoWrapper::findDocumentByIdentifier(const mongo::Collection& documents,
                                                                     const std::string& identifier) const
{
    // The identifier "4711" is compared with the names first, then as the number 4711 with the
    // element IDs. A text of 24 hexadecimal digits is finally tried as "_id". Each step runs only
    // if the ones before found nothing.
    std::optional<bson::Document> found = documents.findOne(bson::document("Name", identifier));
    if (const auto number = wholeNumber(identifier); !found && number)
        found = documents.findOne(bson::document("LibraryElementID", *number));
    if (!found && isObjectIdText(identifier))
        found = documents.findOne(bson::document("_id", bson::ObjectId(identifier)));
    return found;
}

std::optional<bson::Document> MongoWrapper::findDocumentByIdentifierAndVersion(const mongo::Collection& documents,
                                                                               const std::string& identifier,
                                                                               int64_t version) const
{
    // The same order as without a version, but "_id" is not tried, since it names one stored
    // document and leaves no version to choose.
    std::optional<bson::Document> found = documents.findOne(bson::document("Name", identifier, "Version", version));
    if (const auto number = wholeNumber(identifier); !found && number)
        found = documents.findOne(bson::document("LibraryElementID", *number, "Version", version));
    return found;
}

std::optional<bson::Document> MongoWrapper::findNewestDocumentByIdentifier(const mongo::Collection& documents,
                                                                           const std::string& identifier) const
{
    std::optional<bson::Document> found = selectNewestDocument(documents, bson::document("Name", identifier));
    if (const auto number = wholeNumber(identifier); !found && number)
        found = selectNewestDocument(documents, bson::document("LibraryElementID", *number));
    // No sorting is needed here, because an "_id" belongs to one document at most.
    if (!found && isObjectIdText(identifier))
        found = documents.findOne(bson::document("_id", bson::ObjectId(identifier)));
    return found;
}

// The common path of the look-ups below, which differ in how they choose among versions and
// whether they load the content. An exception becomes Outcome::Failed, so callers can tell an
// unreadable library from a missing element; belongsToOther depends on that difference.
MongoWrapper::Lookup MongoWrapper::lookUp(const std::string& collection, const std::string& identifier,
                                          Selection selection, int64_t version, bool withContent) const
{
    try {
        const mongo::Database database = client().getDatabase(DatabaseName);
        // A missing collection is an ordinary result and gives the same answer as a missing
        // document.
        if (!database.hasCollection(collection))
            return {};
        const mongo::Collection documents = database.getCollection(collection);
        const std::optional<bson::Document> found =
            selection == Selection::Version  ? findDocumentByIdentifierAndVersion(documents, identifier, version)
            : selection == Selection::Newest ? findNewestDocumentByIdentifier(documents, identifier)
                                             : findDocumentByIdentifier(documents, identifier);
        if (!found)
            return {};
        // Loading can still throw, for instance when the content file is missing. The result is
        // then Failed, although the document itself was found.
        return {Outcome::Found, loadDocumentData(*found, collection, withContent)};
    } catch (const std::exception& error) {
        if (selection == Selection::Version)
            BV_LOG_ERROR("Error getting complete document with version: " << error.what());
        else if (selection == Selection::Newest)
            BV_LOG_ERROR("Error getting newest complete document: " << error.what());
        else
            BV_LOG_ERROR("Error getting complete document: " << error.what());
        return {Outcome::Failed, {}};
    }
}

MongoWrapper::Lookup MongoWrapper::getCompleteDocument(const std::string& collection,
                                                       const std::string& identifier) const
{
    // The 0 has no meaning here, as the version is used only with Selection::Version.
    return lookUp(collection, identifier, Selection::Any, 0);
}

MongoWrapper::Lookup MongoWrapper::getCompleteDocumentWithVersion(const std::string& collection,
                                                                  const std::string& identifier, int64_t version) const
{
    return lookUp(collection, identifier, Selection::Version, version);
}

MongoWrapper::Lookup MongoWrapper::getNewestCompleteDocument(const std::string& collection,
                                                             const std::string& identifier) const
{
    return lookUp(collection, identifier, Selection::Newest, 0);
}

MongoWrapper::Lookup MongoWrapper::getNewestDocument(const std::string& collection, const std::string& identifier) const
{
    // The false spares the download of the content, and "Data" is then empty. It suits questions
    // about the fields, such as who owns an element.
    return lookUp(collection, identifier, Selection::Newest, 0, false);
}

MongoWrapper::Lookup MongoWrapper::getDocument(const std::string& collection, const std::string& identifier) const
{
    // If several documents match, which of them is returned is left to the database.
    return lookUp(collection, identifier, Selection::Any, 0, false);
}

// No value means that the count failed. Callers must keep this apart from false, or a name that is
// taken would look free during a database error.
std::optional<bool> MongoWrapper::hasName(const std::string& collection, const std::string& name) const
{
    try {
        return client().getDatabase(DatabaseName).getCollection(collection).count(bson::document("Name", name)) > 0;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error looking for '" << name << "' in '" << collection << "': " << error.what());
        return std::nullopt;
    }
}

// As with hasName, no value stands for an error and not for a free ID. The ID is cast to the
// signed type that addNewDocument stores.
std::optional<bool> MongoWrapper::hasElementID(const std::string& collection, UID id) const
{
    try {
        return client()
                   .getDatabase(DatabaseName)
                   .getCollection(collection)
                   .count(bson::document("LibraryElementID", static_cast<int64_t>(id))) > 0;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error looking for the ID " << id << " in '" << collection << "': " << error.what());
        return std::nullopt;
    }
}

// Adds up what an account has stored in the collections of users: the size of each document and
// the length of its content file. A document of 600 bytes with a file of 2000000 bytes adds
// 2000600. An error anywhere discards the whole sum, since a partial one would be too low and let
// an account exceed its limit.
std::optional<int64_t> MongoWrapper::countOwnedBytes(const std::string& ownerID) const
{
    try {
        const mongo::Database database = client().getDatabase(DatabaseName);
        int64_t bytes = 0;
        for (const std::string& collection : database.listCollectionNames()) {
            // The buckets' own collections end in ".files" and ".chunks"; they are reached through their documents.
            if (!collection.ends_with("_User"))
                continue;
            // The bucket has the name of its collection, so the lengths can be read from its
            // ".files" collection without loading any content.
            const mongo::Collection files = database.getCollection(collection + ".files");
            for (const bson::Document& document :
                 database.getCollection(collection).find(bson::document("OwnerID", ownerID))) {
                bytes += static_cast<int64_t>(document.getByteCount());
                // A document whose file is missing, or has no whole-number length, counts with its
                // own size alone.
                if (const bson::Element content = document["DataID"]; content.is(bson::Type::ObjectId))
                    if (const auto file = files.findOne(bson::document("_id", content.getObjectId()));
                        file && (*file)["length"].isInteger())
                        bytes += (*file)["length"].getInt64();
            }
        }
        return bytes;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("The library elements of " << ownerID << " cannot be counted: " << error.what());
        return std::nullopt;
    }
}

// No value means that the download failed, while an empty text is a file without bytes. The caller
// needs the difference, because it throws only for the former.
std::optional<std::string> MongoWrapper::loadGridFSData(const bson::ObjectId& id, const std::string& collection) const
{
    try {
        const std::vector<uint8_t> bytes =
            client().getDatabase(DatabaseName).getBucket(collection).download(bson::Value(id));
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error loading GridFS data: " << error.what());
        return std::nullopt;
    }
}

/// A missing content file makes the whole look-up fail: an element without its content is of no use to anyone.
std::string MongoWrapper::loadDocumentData(const bson::View& document, const std::string& collection,
                                           bool withContent) const
{
    // Builds the JSON that LibraryElement::fromJson reads back, so the keys used here are shared
    // with that reader. Apart from the name, fields that are missing or of another type are left
    // out or replaced by a default, as other writers may have stored the document.
    JsonDocument complete;
    complete.add("Name", document["Name"].getString()).add("Version", versionOf(document));
    if (const bson::Element id = document["LibraryElementID"]; id.isInteger())
        complete.add("LibraryElementID", id.getUInt64());
    if (const bson::Element owner = document["Owner"]; owner.is(bson::Type::String)) {
        complete.add("Owner", owner.getString());
        BV_LOG_DETAILED("Extracted Owner field from document");
    }
    if (const bson::Element ownerID = document["OwnerID"]; ownerID.is(bson::Type::String))
        complete.add("OwnerID", ownerID.getString());

    std::map<std::string, std::string> additional, meta;
    // Only texts are taken over here, whereas the metadata below also accepts numbers and turns
    // them into text.
    if (const bson::Element infos = document["additionalInfos"]; infos.is(bson::Type::Document))
        for (const bson::Element& entry : infos.getDocument())
            if (entry.is(bson::Type::String))
                additional[std::string(entry.getKey())] = entry.getString();
    if (const bson::Element infos = document["metaData"]; infos.is(bson::Type::Document))
        for (const bson::Element& entry : infos.getDocument())
            if (std::string text = metaDataText(entry); !text.empty())
                meta[std::string(entry.getKey())] = std::move(text);
    complete.add("AdditionalInfos", additional);
    // These two are repeated at the top level and also stay within "AdditionalInfos". An empty
    // value is not lifted.
    for (const char* lifted : {"ModelType", "ElementType"})
        if (const auto found = additional.find(lifted); found != additional.end() && !found->second.empty())
            complete.add(lifted, found->second);
    complete.add("MetaData", meta);
    if (const bson::Element origin = document["originInformation"]; origin.is(bson::Type::Document)) {
        complete.add("FileName", origin["fileName"].getOr(""));
        complete.add("Hash", origin["hash"].getOr(""));
    }

    // Stays empty when the content is not asked for. "Data" is written in either case, so the JSON
    // does not show whether the content is empty or was left out.
    std::string data;
    if (withContent) {
        const bson::Element content = document["DataID"];
        if (!content.is(bson::Type::ObjectId))
            throw std::runtime_error("The element '" + std::string(document["Name"].getString()) +
                                     "' names no content");
        std::optional<std::string> bytes = loadGridFSData(content.getObjectId(), collection);
        if (!bytes)
            throw std::runtime_error("Failed to load GridFS data");
        data = std::move(*bytes);
    }
    complete.add("Data", data);
    return complete.toJson();
}

// Translates the filters of a selection into one query in which each condition has to hold.
// Filters with an empty key are skipped, since they name no field.
bson::Document MongoWrapper::buildFilter(const LibraryElementSelectionCfg& selection)
{
    bson::ArrayBuilder conditions;
    for (const auto& [key, value] : selection.getAdditionalInfoFilters())
        if (!key.empty())
            conditions.append(bson::document("additionalInfos." + key, value));
    for (const auto& [key, value] : selection.getMetaDataInfoFilters()) {
        if (key.empty())
            continue;
        // The shelf stores text; other writers may have stored numbers, so a number in the filter matches both.
        double number = 0;
        // The value "12" becomes a search for the text "12" or the number 12, and MongoDB compares
        // numbers by value, so a stored integer matches too. "12 mm" is not read to its end and is
        // compared as text only, as is an empty value.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (error == std::errc() && end == value.data() + value.size())
            conditions.append(bson::document("metaData." + key, bson::document("$in", bson::array(value, number))));
        else
            conditions.append(bson::document("metaData." + key, value));
    }
    const bson::Array all = conditions.extract();
    // Without conditions the filter is an empty document, which matches everything. MongoDB
    // refuses an "$and" with an empty list, so that form is not used.
    return all.isEmpty() ? bson::Document() : bson::document("$and", all);
}

// Lists the elements of a collection with one entry for each name, which combines the newest
// matching document with the versions of the others. Versions that the filter rejects do not
// appear. A missing collection gives an empty list, while an error during the query gives an empty
// text, so callers must be ready for a result that is not JSON.
std::string MongoWrapper::getDocumentList(const LibraryElementSelectionCfg& selection) const
{
    const std::string& collection = selection.getCollectionName();
    try {
        const mongo::Database database = client().getDatabase(DatabaseName);
        bool exists = false;
        // A failed check has a handler of its own, so that it still gives a valid, empty list.
        try {
            exists = database.hasCollection(collection);
        } catch (const std::exception& error) {
            BV_LOG_ERROR("Error checking collection existence: " << error.what());
            return R"({ "Documents": []})";
        }
        if (!exists) {
            BV_LOG_ERROR("Collection '" << collection << "' does not exist in database '" << DatabaseName << "'");
            return R"({ "Documents": []})";
        }

        const bson::Document filter = buildFilter(selection);

        // Collects what was read under one name. The newest version starts at -1 so that a
        // document with version 0, which also stands for a missing version, can take the place.
        struct Summary {
            bson::Document newest;
            int64_t newestVersion = -1;
            std::vector<int64_t> versions;
            std::vector<JsonDocument> details;
        };
        std::map<std::string, Summary> names;
        for (const bson::Document& document : database.getCollection(collection).find(filter)) {
            const bson::Element name = document["Name"];
            // Documents without a proper name cannot be grouped and are left out of the list.
            if (!name.is(bson::Type::String))
                continue;
            Summary& summary = names[name.getString()];
            const int64_t version = versionOf(document);
            summary.versions.push_back(version);
            // Of equal versions the one read first stays.
            if (version > summary.newestVersion) {
                summary.newestVersion = version;
                summary.newest = document;
            }
            std::vector<JsonDocument> metaData;
            // Only text entries are shown in the details; numbers are passed over here.
            if (const bson::Element infos = document["metaData"]; infos.is(bson::Type::Document))
                for (const bson::Element& entry : infos.getDocument())
                    if (entry.is(bson::Type::String))
                        metaData.push_back(
                            JsonDocument().add("Key", std::string(entry.getKey())).add("Value", entry.getString()));
            summary.details.push_back(JsonDocument()
                                          .add("Version", version)
                                          .add("Owner", ownerOf(document))
                                          .add("MetaData", metaData));
        }
        JsonDocument answer;
        std::vector<JsonDocument> listed;
        // The map keeps its keys sorted, so the list comes out in the order of the names.
        for (auto& [name, summary] : names) {
            JsonDocument item = bson::toJsonDocument(summary.newest);
            // Only the plain numbers are sorted, highest first; the details stay in the order in
            // which they were read. Documents read as versions 1, 3, 2 give the versions 3, 2, 1
            // but details for 1, 3, 2. Readers must match them by the "Version" in each detail,
            // not by position.
            std::ranges::sort(summary.versions, std::greater());
            item.add("Versions", summary.versions).add("VersionDetails", summary.details);
            listed.push_back(std::move(item));
        }
        if (listed.empty())
            BV_LOG_WARNING("No documents found in collection: " << collection);
        answer.add("Documents", listed);
        return answer.toJson();
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Getting Document List went wrong: " << error.what());
        return {};
    }
}

// Returns an empty text when there is no collection, record or field, and also after an error; the
// log tells these cases apart.
std::string MongoWrapper::getBuildInformation() const
{
    try {
        const mongo::Database database = client().getDatabase(DatabaseName);
        if (!database.hasCollection(buildInfoCollection)) {
            BV_LOG_DETAILED("BuildInfo collection does not exist yet");
            return {};
        }
        const std::optional<bson::Document> record =
            database.getCollection(buildInfoCollection).findOne(bson::document("Name", buildInfoName));
        if (!record) {
            BV_LOG_DETAILED("No BuildInformation document found");
            return {};
        }
        const bson::Element information = (*record)["BuildInfo"];
        if (!information) {
            BV_LOG_WARNING("BuildInfo field not found in BuildInformation document");
            return {};
        }
        // Another type throws, naming the member.
        std::string text = information.getString();
        BV_LOG_DETAILED("Retrieved BuildInfo for SiteID '" << m_siteID << "': " << text);
        return text;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error getting build information: " << error.what());
        return {};
    }
}

// Keeps a single record: the update looks for its fixed name, and the upsert creates it when it is
// missing. Later calls replace the text in that record.
bool MongoWrapper::setBuildInformation(const std::string& information) const
{
    if (!ensureDatabaseAndCollection(buildInfoCollection)) {
        BV_LOG_ERROR("Failed to ensure BuildInfo collection exists");
        return false;
    }
    try {
        const mongo::Collection records = client().getDatabase(DatabaseName).getCollection(buildInfoCollection);
        const mongo::UpdateResult result =
            records.updateOne(bson::document("Name", buildInfoName),
                              bson::document("$set", bson::document("Name", buildInfoName, "BuildInfo", information)),
                              mongo::Upsert::Yes);
        // Storing the same text again modifies nothing and ends in the warning, but the result is
        // still true because the database holds the wanted text.
        if (result.upserted > 0)
            BV_LOG_INFO("Created new BuildInformation document with BuildInfo: " << information);
        else if (result.modified > 0)
            BV_LOG_INFO("Updated BuildInformation document with BuildInfo: " << information);
        else
            BV_LOG_WARNING("BuildInformation update completed but no documents were modified");
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR("Error setting build information: " << error.what());
        return false;
    }
}

} // namespace bv::shelf
