/*
 * Reads an exported file back into a newly created project. importProject opens the file and
 * checks its version before anything is created, then readImportFile creates the project, asks for
 * its collection and inserts the documents and results in batches. Data of large documents goes
 * into the new project's own bucket, and a rebuilt reference takes the place of the old one.
 * Reading is strictly sequential, so each read has to match what the export wrote at that point.
 */
#include "BVDataStorage/Bson/Builder.h"
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/DataLake/DataLakeHelper.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Projects/ProjectFile.h"
#include "DesktopClient/Projects/ProjectManagement.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// A message that is already complete, used when the file ends too early; importProject returns it
// without the introduction that it gives other exceptions.
class ImportFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The members that the stored file of a large document is found by, with the new file's ID.
void appendReference(bv::bson::Builder& builder, const bv::bson::View& oldReference, int32_t insertType,
                     const bv::bson::ObjectId& fileId)
{
    // "Version" may be stored with 32 or 64 bits and is always written back with 64: a 32-bit 7
    // becomes a 64-bit 7. The old "_id" is kept, so the document keeps its identity.
    const bv::bson::Element version = oldReference["Version"];
    builder.append("_id", oldReference["_id"].getObjectId())
        .append("EntityID", oldReference["EntityID"].get<int64_t>())
        .append("Version", version.is(bv::bson::Type::Int32) ? int64_t(version.getInt32()) : version.getInt64())
        .append("InsertType", insertType)
        .append("FileId", fileId);
}

/// A document that was kept in the bucket that all projects share comes back into the project's own bucket, since users
/// only read the shared one.
bv::bson::Document readLargeDocument(std::istream& file, const std::string& collectionName)
{
    // The data comes before its reference, as the export wrote them.
    const bv::bson::Document content(ProjectFile::readDocument(file));
    const bv::bson::Document oldReference(ProjectFile::readDocument(file));
    // Checked before the data is stored, so a bad reference leaves no file in the bucket that
    // nothing refers to.
    if (!oldReference["EntityID"].is(bv::bson::Type::Int64))
        throw std::runtime_error("The reference of a large document has no 64-bit \"EntityID\"");

    bv::bson::Builder reference;
    const bv::bson::ObjectId fileId =
        DataStorageAPI::DocumentAPI::InsertDocumentUsingGridFs(content, collectionName, reference);
    // 4 is the export's OwnLargeData. It applies to both markers, so a later export looks for the
    // file in the project's bucket.
    appendReference(reference, oldReference, 4, fileId);
    return reference.extract();
}

} // namespace

std::string ProjectManagement::importProject(const std::string& projectName, const std::string& filePath,
                                             QObject* progress)
{
    std::ifstream file(filePath, std::ios::binary);
    if (!file)
        return "Unable to open the project file file for reading (" + std::string(std::strerror(errno)) + ")";
    try {
        const uint64_t version = ProjectFile::readInteger(file);
        if (version > fileVersion)
            return "Wrong file version of the import data file: " + std::to_string(version) +
                   " (only supported up to " + std::to_string(fileVersion) + ")";
        return readImportFile(file, version, projectName, progress);
    } catch (const CredentialServiceUnreachable& error) {
        return error.what();
    } catch (const ImportFailure& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("Unable to store data from import file in database (") + error.what() + ")";
    }
}

std::string ProjectManagement::readImportFile(std::istream& file, uint64_t version, const std::string& projectName,
                                              QObject* progress)
{
    std::string projectType = "Development";
    // The header grew with the versions: below 2 it has no type and "Development" stands, 2 adds
    // the type, and 3 adds the number of results.
    if (version >= 2) {
        const std::vector<uint8_t> type = ProjectFile::readBytes(file, ProjectFile::readInteger(file));
        // The type ends at the first zero byte; without one, the whole field is taken.
        projectType.assign(type.begin(), std::find(type.begin(), type.end(), 0));
    }

    // A taken name is refused here, so an import never mixes its records into an existing project.
    // The collection name can be asked for only after this step.
    if (!createProject(projectName, projectType, {}))
        return describeRefusal("The project \"" + projectName + "\" could not be created.");
    const std::string collectionName = getProjectCollection(projectName);
    if (collectionName.empty())
        return "Unable to determine the project data location for import";

    const uint64_t documentCount = ProjectFile::readInteger(file);
    const uint64_t resultCount = version >= 3 ? ProjectFile::readInteger(file) : 0;
    ProjectFile::Progress steps(progress, documentCount + resultCount);

    const auto& connection = DataStorageAPI::ConnectionAPI::getInstance();
    const bv::mongo::Collection documents = connection.getCollection(projectsDatabase, collectionName);
    std::vector<bv::bson::Document> batch;
    batch.reserve(batchSize);
    for (uint64_t record = 0; record < documentCount; record++) {
        // Kept as an int, because a char could not tell the end of the file from a byte of 255.
        const int marker = file.get();
        if (marker == std::char_traits<char>::eof())
            throw ImportFailure("The import file holds " + std::to_string(record) + " of its " +
                                std::to_string(documentCount) + " documents (file corrupted?)");
        if (marker == ProjectFile::PlainDocument)
            batch.emplace_back(ProjectFile::readDocument(file));
        else if (marker == ProjectFile::SharedLargeDocument || marker == ProjectFile::OwnLargeDocument)
            batch.push_back(readLargeDocument(file, collectionName));
        else
            return "Unknown data identifier in the import file (file corrupted?)";
        // With 250 documents this inserts 100 twice and the call after the loop inserts 50. With
        // 200 that last call gets an empty batch, which flushBatch has to accept.
        if (batch.size() == batchSize)
            flushBatch(batch, documents);
        steps.step();
    }
    flushBatch(batch, documents);

    if (resultCount != 0) {
        // Done just for files with results, and before the first insert. The batch is reused
        // below, which relies on flushBatch having emptied it.
        DataLakeHelper::createDefaultIndexes(collectionName);
        const bv::mongo::Collection results = connection.getCollection(projectsDatabase, collectionName + ".results");
        for (uint64_t record = 0; record < resultCount; record++) {
            // A result has no marker byte, so the end is tested with peek, which leaves the first
            // length byte for readDocument.
            if (file.peek() == std::char_traits<char>::eof())
                throw ImportFailure("The import file holds " + std::to_string(record) + " of its " +
                                    std::to_string(resultCount) + " results (file corrupted?)");
            batch.emplace_back(ProjectFile::readDocument(file));
            if (batch.size() == batchSize)
                flushBatch(batch, results);
            steps.step();
        }
        flushBatch(batch, results);
    }
    return {};
}
