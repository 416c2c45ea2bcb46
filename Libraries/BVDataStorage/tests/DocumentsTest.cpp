/*
 * Stores documents, entities and files through the storage classes and compares the outcome with
 * what the server and the disk then hold. Documents go in through DocumentAccess,
 * DocumentAccessBase, DataLakeAPI, DocumentManager or DocumentAPI; the fixture then reads the
 * project's collections directly, so a check need not trust the code that wrote them. Collections
 * of one project share its name and differ by a suffix such as ".results", ".files" or ".chunks".
 * The file storage tests also write a "Sites" record for site 1, which has to be in place before a
 * path is stored or resolved.
 */
#include "StorageTest.h"

#include "BVDataStorage/DataLake/DataLakeAPI.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"

#include <sstream>

using namespace bv;
using namespace DataStorageAPI;
using namespace testing;
using bson::document;

namespace {

// Both accessors are built for the fixture's project, so what they write turns up in getNumbers()
// without a suffix.
class Documents : public StorageTest {
protected:
    // Returns "N" of the stored documents in the order the server yields them. No sort is asked
    // for, so tests that use ElementsAre also depend on the order of insertion.
    std::vector<int> getNumbers(const std::string& suffix = {}) const
    {
        std::vector<int> numbers;
        for (const bson::Document& stored : getCollection(suffix).find())
            numbers.push_back(stored["N"].getInt32());
        return numbers;
    }

    const DocumentAccess m_access{c_projectsDatabase, m_project};
    const DocumentAccessBase m_base{c_projectsDatabase, m_project};
};

} // namespace

TEST_F(Documents, ResponsesCarryTextsAndErrors)
{
    // The second number is written as 2.0 so that the query below shows a double coming back as a
    // double, not as 2.
    EXPECT_EQ(m_access.InsertMultipleDocumentsToDatabase({R"({"N":1})", R"({"N":2.0})", R"({"N":3})"}).getResult(),
              "Inserted count3");
    // The projection drops the generated "_id", which no fixed text could match. The limit of 2
    // leaves out the third document.
    EXPECT_EQ(m_access.GetAllDocuments("{}", R"({"_id":0})", 2).getResult(), R"({ "Documents": [{"N":1},{"N":2.0}]})");

    const std::string id = m_access.InsertDocumentToDatabase(document("N", 4), false).getResult();
    // Left one brace short on purpose: with "}" it is a complete filter, and with ,"N":4} it is
    // the exact text of the document expected back.
    const std::string filter = R"({"_id":{"$oid":")" + id + "\"}";
    EXPECT_EQ(m_access.GetDocument(filter + "}", "{}").getResult(), filter + R"(,"N":4})");

    EXPECT_TRUE(m_access.DeleteDocument(document("N", 4)).getSuccess());
    EXPECT_EQ(m_access.GetDocument(filter + "}", "{}").getMessage(), "Data not found!");
    // The first filter is no valid JSON, while the second parses and holds an operator the server
    // does not know. Both must come back as a failed response, not as an exception.
    EXPECT_FALSE(m_access.GetAllDocuments("{", "{}", 0).getSuccess());
    EXPECT_FALSE(m_access.GetAllDocuments(R"({"N":{"$noSuchOperator":1}})", "{}", 0).getSuccess());
}

TEST_F(Documents, QueuedDocumentsReachTheirOwnCollections)
{
    // Two separate objects queue in turn: 1 and 3 go to the project's own collection, 2 and 4 to
    // ".results".
    const DataLakeAPI results(m_project, ".results");
    for (int number : {1, 3}) {
        EXPECT_TRUE(m_access.InsertDocumentToDatabase(document("N", number), true).getSuccess());
        EXPECT_TRUE(results.insertDocumentToDataLakePartition(document("N", number + 1), false, true).getSuccess());
    }
    // An empty member name is refused at the call itself, even when the document would merely be
    // queued, so it cannot spoil the later flush.
    for (const bool queue : {false, true})
        EXPECT_FALSE(m_access.InsertDocumentToDatabase(document("", 0), queue).getSuccess());
    EXPECT_THAT(getNumbers(), IsEmpty());

    // Flushing through one object must also write what the other one queued, each document to its
    // own collection and in the order of queueing.
    results.flushQueuedData();
    EXPECT_THAT(getNumbers(), ElementsAre(1, 3));
    EXPECT_THAT(getNumbers(".results"), ElementsAre(2, 4));
}

TEST_F(Documents, AFailedFlushLosesNothingThatCanBeWritten)
{
    // Written at once, so its "_id" is already in use when a queued document claims it again
    // below.
    const bson::ObjectId taken(m_base.InsertDocument(document("N", 0), false));
    const bson::ObjectId first(m_base.InsertDocument(document("N", 1), true));
    m_base.InsertDocument(document("N", 2), true);
    // Can never be written: its "_id" belongs to the document with N 0. It stands before N 3 to
    // show that a document queued behind it still arrives.
    m_base.InsertDocument(document("_id", taken, "N", -1), true);
    m_base.InsertDocument(document("N", 3), true);

    // Logging in with a wrong password does not throw here; the failure shows at the flush, which
    // has to keep the four queued documents.
    logIn("wrong");
    EXPECT_THROW(m_base.FlushQueuedDocuments(), mongo::Exception);
    logIn(test::TestDatabase::adminPassword);

    // As if that flush had written the first document before it lost its connection.
    getCollection().insertOne(document("_id", first, "N", 1));
    // Meets two duplicates: the first document, already stored with the same content, and the one
    // with the taken "_id". It throws, yet the next flush succeeds, so the hopeless document must
    // have left the queue by then. The final 0, 1, 2, 3 shows that -1 was dropped and nothing was
    // stored twice.
    EXPECT_THROW(m_base.FlushQueuedDocuments(), mongo::Exception);
    m_base.FlushQueuedDocuments();
    EXPECT_THAT(getNumbers(), ElementsAre(0, 1, 2, 3));
}

TEST_F(Documents, AnEntityIsStoredOnceWhenAskedToCheck)
{
    // Both rounds use entity 5 in version 6. With the check switched on, the second insert reports
    // success but leaves the stored document with N 1 as it was.
    for (int number : {1, 2}) {
        bson::Builder entity(document(c_entityIdKey, uint64_t{5}, c_versionKey, uint64_t{6}, "N", number));
        EXPECT_TRUE(
            DocumentManager::InsertDocumentToDatabaseOrFileStorage(5, 6, m_project, entity, true, false).getSuccess());
    }
    EXPECT_THAT(getNumbers(), ElementsAre(1));
    // "InsertType" is part of the reply although the projection names just "N". Its value 1 marks
    // an entity kept in the collection itself.
    EXPECT_EQ(DocumentManager::GetDocument(m_project, {{c_entityIdKey, 5}}, {"N"}, false).getResult(),
              R"({"N":1,"InsertType":1})");
}

TEST_F(Documents, AResultPartitionTakesDocumentsUpToItsLimit)
{
    const DataLakeAPI results(m_project, ".results");
    // Builds a document of exactly the given encoded size. The same document with an empty text
    // gives the overhead, 16 bytes in BSON, and each 'x' adds one byte. The size must not be below
    // that overhead, or the unsigned subtraction wraps.
    const auto ofSize = [](size_t size) {
        const size_t overhead = document("Data", std::string()).getByteCount();
        return bson::Builder(document("Data", std::string(size - overhead, 'x')));
    };
    bson::Builder largest = ofSize(DocumentManager::MaxDocumentLength);
    EXPECT_TRUE(results.insertDocumentToDataLakePartition(largest, false, false).getSuccess());
    // A successful insert empties the caller's builder, so it must not be read for its content
    // afterwards.
    EXPECT_TRUE(largest.getView().isEmpty());

    bson::Builder tooLarge = ofSize(DocumentManager::MaxDocumentLength + 1);
    EXPECT_THAT([&] { results.insertDocumentToDataLakePartition(tooLarge, false, false); },
                ThrowsMessage<std::runtime_error>(EndsWith(" larger then 16776216")));
    // A refused document stays in the builder unchanged, and the caller can still store it another
    // way.
    EXPECT_EQ(tooLarge.getView().getByteCount(), DocumentManager::MaxDocumentLength + 1);
    EXPECT_EQ(getCollection(".results").count(), 1);
}

TEST_F(Documents, ALargeEntityIsReadWholeOrNotAtAll)
{
    // A document that was read from a collection and has grown still names its former place.
    bson::Builder entity(document(c_insertTypeKey, 1, "Text", std::string(17 << 20, 'x')));
    // 17 << 20 is 17825792 characters, above the limit of a single document. This call reports
    // that in its response, whereas the data lake call below throws.
    EXPECT_EQ(DocumentManager::InsertDocumentToDatabase(5, 6, m_project, entity, false).getMessage(),
              "Data exceeds 16MB");
    EXPECT_THROW(DataLakeAPI(m_project, ".results").insertDocumentToDataLakePartition(entity, false, true),
                 std::runtime_error);
    // Accepts the same entity by splitting it into the project's ".chunks". The outdated
    // "InsertType" of 1 must not send the later read to the wrong place.
    ASSERT_TRUE(
        DocumentManager::InsertDocumentToDatabaseOrFileStorage(5, 6, m_project, entity, false, false).getSuccess());

    const auto read = [this] { return DocumentManager::GetDocument(m_project, {{c_entityIdKey, 5}}); };
    EXPECT_TRUE(read().getBsonResult() == entity.getView());

    // Takes one piece out of the stored file; GridFS numbers the pieces from 0 in "n". Exactly one
    // must go, or the read below would meet an undamaged entity.
    ASSERT_EQ(getCollection(".chunks").deleteOne(document("n", 30)), 1);
    const DataStorageResponse damaged = read();
    EXPECT_FALSE(damaged.getSuccess());
    // The response must not carry the part that could still be read.
    EXPECT_FALSE(damaged.getBsonResult());
}

TEST_F(Documents, GridFsFilesComeBackUntilTheyAreDeleted)
{
    // An empty file, a single byte, and 3145728 bytes, which take more than one chunk.
    for (const size_t size : {0, 1, 3 << 20}) {
        std::string content(size, '\0');
        for (size_t index = 0; index < size; ++index)
            content[index] = static_cast<char>(index % 251);
        std::istringstream stream(content);
        const bson::ObjectId id = DocumentAPI::InsertDocumentUsingCollectionGridFs(stream, m_project);

        const std::vector<uint8_t> bytes = DocumentAPI::GetDocumentUsingGridFs(id, m_project, c_projectsDatabase);
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not megabytes of
        // content.
        EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == content) << size;
        DocumentAPI::DeleteGridFSData(id, m_project, c_projectsDatabase);
        EXPECT_THROW(DocumentAPI::GetDocumentUsingGridFs(id, m_project, c_projectsDatabase), mongo::Exception);
    }

    std::istringstream broken;
    broken.setstate(std::ios::failbit);
    EXPECT_THROW(DocumentAPI::InsertDocumentUsingCollectionGridFs(broken, m_project), mongo::Exception);
    // Covers the deletions above as well as the failed insert: neither may leave a file record or
    // stray chunks behind.
    EXPECT_EQ(getCollection(".files").count() + getCollection(".chunks").count(), 0);
}

TEST_F(Documents, StoredFilesAreFoundBelowAnyNetworkRootWhicheverFormStoredThem)
{
    const ScratchFolder root("site");
    const std::filesystem::path folder = root.getPath() / "share" / "documents";
    std::filesystem::create_directories(folder);
    // The length is given because the zero byte would otherwise end the text after "a".
    const std::string content("a\0b", 3);
    int64_t entityID = 40;
    // The root as a machine names its share, the file system's own root, and one given with a separator at its end.
    for (const std::string& network :
         {(root.getPath() / "share").string(), std::string("/"), (root.getPath() / "share").string() + "/"}) {
        // Replaces the site's record, so that each round resolves paths against its own root
        // alone.
        m_connection.getCollection("System", "Sites").deleteMany(document("SiteId", 1));
        m_connection.getCollection("System", "Sites")
            .insertOne(document("SiteId", 1, "DocStoragePath", folder.string(), "NetworkPath", network));
        // Resolves a stored path against the root now in the record, then reads the file, so
        // storing and resolving have to agree on the path's form.
        const auto readStored = [](const std::string& path) {
            return FileSystem::readFile(DocumentManager::GetDocumentLocalFilePath(1, path));
        };

        std::istringstream stream(content);
        bson::Builder entity(document("N", 1));
        // Raised before each of the two inserts in a round, giving entities 41 to 46 over the
        // three rounds.
        ++entityID;
        ASSERT_TRUE(
            DocumentManager::InsertDocumentToFileStorage(entityID, 6, m_project, stream, entity, false).getSuccess());
        const std::string byStream = m_connection.getCollection(c_projectsDatabase, "FileStorage")
                                         .findOne(document("EntityId", entityID))
                                         .value()["FilePath"]
                                         .getString();
        const std::string asDocument = DocumentManager::SaveDocumentToFileStorage(document("N", 1), ".json");
        // The record has to hold a relative path, because the root is put in front of it when the
        // file is looked up.
        EXPECT_FALSE(std::filesystem::path(byStream).is_absolute()) << byStream;
        EXPECT_EQ(readStored(byStream), content) << network;
        EXPECT_EQ(readStored(asDocument), R"({"N":1})") << network;

        // The third form registers a file that already exists. The number in its name keeps the
        // rounds apart.
        const std::filesystem::path existing = folder / ("existing" + std::to_string(entityID) + ".dat");
        FileSystem::replaceFile(existing, content);
        bson::Builder described(document("N", 2));
        ++entityID;
        ASSERT_TRUE(DocumentManager::InsertDocumentToFileStorage(entityID, 6, m_project, described, existing.string(),
                                                                 false)
                        .getSuccess());
        const std::string byPath = m_connection.getCollection(c_projectsDatabase, "FileStorage")
                                       .findOne(document("EntityId", entityID))
                                       .value()["FilePath"]
                                       .getString();
        EXPECT_EQ(readStored(byPath), content) << network << " " << byPath;
    }

    m_connection.getCollection("System", "Sites").deleteMany(document("SiteId", 1));
    m_connection.getCollection("System", "Sites").insertOne(document("SiteId", 1, "NetworkPath", 7));
    // A "NetworkPath" that is a number and not a text yields an empty path, not an exception.
    EXPECT_EQ(DocumentManager::GetDocumentLocalFilePath(1, "a.dat"), "");
}

TEST_F(Documents, FileStorageStoresNothingUnlessTheFileIsWritten)
{
    const ScratchFolder root("site");
    const std::filesystem::path folder = root.getPath() / "documents";
    const std::string content("a\0b", 3);
    // Runs the same insert against three states of the site: before this test has written its
    // record, with a folder that does not exist, and with that folder created.
    const auto store = [&] {
        std::istringstream stream(content);
        bson::Builder entity(document("N", 1));
        return DocumentManager::InsertDocumentToFileStorage(5, 6, m_project, stream, entity, false);
    };

    EXPECT_FALSE(store().getSuccess());
    m_connection.getCollection("System", "Sites")
        .insertOne(document("SiteId", 1, "DocStoragePath", folder.string(), "NetworkPath", "/"));
    EXPECT_EQ(store().getMessage(), "Directory doesn't exists!!");
    // Neither failure may leave an entity that refers to a file nobody wrote.
    EXPECT_THAT(getNumbers(), IsEmpty());

    std::filesystem::create_directory(folder);
    ASSERT_TRUE(store().getSuccess());
    const bson::Document record = m_connection.getCollection(c_projectsDatabase, "FileStorage").findOne().value();
    // The file's record points back to the entity through "RefId", and the entity carries
    // "InsertType" 0, unlike the 1 of one kept in the collection.
    EXPECT_EQ(getCollection().count(document("_id", record["RefId"], c_insertTypeKey, 0)), 1);
    const auto readStored = [](const std::string& path) {
        return FileSystem::readFile(DocumentManager::GetDocumentLocalFilePath(1, path));
    };
    EXPECT_EQ(readStored(record["FilePath"].getString()), content);
    EXPECT_EQ(readStored(DocumentManager::SaveDocumentToFileStorage(document("N", 1), ".json")), R"({"N":1})");
}
