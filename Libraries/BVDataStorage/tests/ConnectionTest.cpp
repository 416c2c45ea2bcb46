/*
 * Exercises the connection layer against a test database: logins, certificates, collections,
 * updates and error codes. Most tests use the shared fixture, which supplies the connection, the
 * login and a project collection. The URL test stands apart and needs only files and environment
 * variables. Since those variables belong to the whole process, the tests set or clear them before
 * the call that reads them.
 */
#include "StorageTest.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/UrlEncoding.h"
#include "Support/Certificates/Certificates.h"

#include <fstream>
#include <future>

using namespace bv;
using namespace DataStorageAPI;
using namespace testing;
using bson::document;

using Connection = StorageTest;

TEST_F(Connection, EachLoginOnAThreadIsTestedAfresh)
{
    // The alternating order catches a login carried over in either direction: a wrong password
    // accepted after a right one, or a right one refused after a wrong one.
    for (const bool right : {false, true, false, true}) {
        logIn(right ? test::TestDatabase::adminPassword : "wrong");
        EXPECT_EQ(m_connection.checkServerIsRunning(), right);
    }
    // A host that brings its own URL options must be refused and not built into the address.
    EXPECT_THROW(ConnectionAPI::getMongoURL("host/?tlsInsecure=true&x=", "a", "b"), std::runtime_error);
}

TEST(ConnectionURL, NamesTheKeyFileItLookedFor)
{
    const bv::ScratchFolder root("root");
    const std::filesystem::path generated = root.getPath() / "Certificates/Generated/certificateKeyFile.pem";
    std::filesystem::create_directories(generated.parent_path());
    // Only the existence of the file counts for building the URL, so a line break is enough
    // content.
    std::ofstream(generated).put('\n');
    const std::string missing = (root.getPath() / "missing.pem").string();

    // Values inherited from the environment would decide the outcome, so all three are cleared
    // first. With neither a key file nor a root named, there is no path to report.
    for (const char* name : {"BRAVINE_CERT_KEY", "BRAVINE_DEV_ROOT", "BRAVINE_CA_CERT"})
        unsetenv(name);
    EXPECT_THAT([] { ConnectionAPI::getMongoURL("h:1", "u", "p"); },
                ThrowsMessage<std::runtime_error>(StrEq("No CertificateKeyFile found.")));

    // A key file that was named is never replaced by one that lies elsewhere.
    setenv("BRAVINE_DEV_ROOT", root.getPath().c_str(), 1);
    // The generated file exists at this point, so the error proves that the named path wins even
    // when it leads nowhere.
    setenv("BRAVINE_CERT_KEY", missing.c_str(), 1);
    EXPECT_THAT([] { ConnectionAPI::getMongoURL("h:1", "u", "p"); },
                ThrowsMessage<std::runtime_error>(StrEq("CertificateKeyFile could not be found at path: " + missing)));

    unsetenv("BRAVINE_CERT_KEY");
    // The "tls@" before the host does not appear in the result. In the user name the blank, "@"
    // and ":" are escaped as %20, %40 and %3A, since the last two would otherwise end a part of
    // the address; the password's characters may stand as they are.
    EXPECT_EQ(ConnectionAPI::getMongoURL("tls@h:1", "a b@c:d", "x!'()*+,-._~"),
              "mongodb://a%20b%40c%3Ad:x!'()*+,-._~@h:1/?tls=true&tlsCertificateKeyFile=" +
                  url::urlEncode(generated.string()));
    // With the root still set but its file gone, the message must name the path that was tried.
    std::filesystem::remove(generated);
    EXPECT_THAT([] { ConnectionAPI::getMongoURL("h:1", "u", "p"); },
                ThrowsMessage<std::runtime_error>(HasSubstr(generated.string())));
}

TEST_F(Connection, AServerOfAnotherAuthorityIsRefused)
{
    // Copied into a string because setenv may invalidate the pointer that getenv returned. The
    // variable has to be set, as a string cannot be made from a null pointer.
    const std::string authority = getenv("BRAVINE_CA_CERT");
    setenv("BRAVINE_CA_CERT", test::Certificates::foreign().ca.c_str(), 1);
    logIn(test::TestDatabase::adminPassword);
    // Restored before the check, so that a failing expectation cannot leave the foreign authority
    // to later tests. The password is the right one, which leaves the authority as the reason for
    // the refusal.
    setenv("BRAVINE_CA_CERT", authority.c_str(), 1);
    EXPECT_FALSE(m_connection.checkServerIsRunning());
}

TEST_F(Connection, CollectionsAreCreatedOnceAndDropped)
{
    EXPECT_TRUE(m_connection.createCollection(c_projectsDatabase, m_project));
    // Creating an existing collection is answered with false here, whereas
    // Database::createCollection throws NamespaceExists.
    EXPECT_FALSE(m_connection.createCollection(c_projectsDatabase, m_project));
    EXPECT_TRUE(m_connection.checkCollectionExists(c_projectsDatabase, m_project));
    EXPECT_TRUE(m_connection.deleteCollection(c_projectsDatabase, m_project));
    EXPECT_FALSE(m_connection.checkCollectionExists(c_projectsDatabase, m_project));
}

TEST_F(Connection, OneHandleServesManyThreadsAtOnce)
{
    const mongo::Collection collection = getCollection();
    std::vector<std::future<void>> writers;
    for (int writer = 0; writer < 4; ++writer) {
        // The collection is shared by reference and must outlive the threads, but the writer's
        // number is copied because the loop changes it.
        writers.push_back(std::async(std::launch::async, [&collection, writer] {
            for (int count = 1; count <= 60; ++count) {
                collection.insertOne(document("Writer", writer));
                // Each thread counts only its own documents, so the number is exact after every
                // insert despite the other writers.
                EXPECT_EQ(collection.count(document("Writer", writer)), count);
            }
        }));
    }
    // get() waits for the thread and rethrows what it threw, so a failed insert fails the test.
    for (auto& writer : writers)
        writer.get();
    EXPECT_EQ(collection.find().toVector().size(), 240u);
    EXPECT_EQ(collection.distinct("Writer").count(), 4u);
}

TEST_F(Connection, UpdatesReportTheirCountsAndErrorsTheServersCode)
{
    const mongo::Collection collection = getCollection();
    collection.createIndex(document("Name", 1), document("unique", true));
    const auto setSize = [](int size) { return document("$set", document("Size", size)); };
    EXPECT_EQ(collection.updateOne(document("Name", "a"), setSize(1), mongo::Upsert::Yes).upserted, 1);
    collection.insertOne(document("Name", "b", "Size", 2));
    const mongo::UpdateResult update = collection.updateMany({}, setSize(2));
    // Both documents match, but "b" already has the size 2, so only "a" is modified.
    EXPECT_EQ(std::pair(update.matched, update.modified), std::pair(2L, 1L));
    // Descending "$natural" order returns the document stored last.
    EXPECT_EQ(collection.findOne({}, {.sort = document("$natural", -1)}).value()["Name"].getString(), "b");

    // The result is not read, yet "$out" must have written the copy; deleting two documents from
    // it proves that the pipeline ran.
    collection.aggregate(bson::array(document("$match", document()), document("$out", m_project + ".copy")));
    EXPECT_EQ(getCollection(".copy").deleteMany({}), 2);

    const auto hasCode = [](int code) { return Throws<mongo::Exception>(Property(&mongo::Exception::getCode, code)); };
    EXPECT_THAT([&] { collection.insertOne(document("Name", "a")); }, hasCode(mongo::DuplicateKey));
    EXPECT_THAT([&] { m_connection.getDatabase(c_projectsDatabase).createCollection(m_project); },
                hasCode(mongo::NamespaceExists));
    // The error has to come from find itself, before any result is read.
    EXPECT_THROW(collection.find(document("Size", document("$noSuchOperator", 1))), mongo::Exception);
}

TEST_F(Connection, ACollectionWithoutANameIsRefusedInsteadOfEndingTheProcess)
{
    // Making the handle does not throw; the first operation does. One read and one write are
    // tried.
    const mongo::Collection nameless = m_connection.getCollection(c_projectsDatabase, "");
    EXPECT_THROW(nameless.findOne({}), mongo::Exception);
    EXPECT_THROW(nameless.insertOne(document("Name", "a")), mongo::Exception);
}
