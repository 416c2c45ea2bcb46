/*
 * Writes a project to one binary file: format version, project type with its length, the number of
 * documents and of results, then the documents and the results. exportProject checks that the data
 * can be reached and turns exceptions into error texts, while writeExportFile streams the records
 * one by one. A document whose data was too large to be stored whole is written as a marker, the
 * fetched data and then its reference, so the file does not depend on the database it came from.
 * The import reads the parts in exactly this order, so a change here needs a new file version and
 * a matching change there.
 */
#include "BVDataStorage/Bson/Document.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/Mongo/Collection.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Projects/ProjectFile.h"
#include "DesktopClient/Projects/ProjectManagement.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

/// What the storage keeps for a document that was too large to be stored whole: 3 in the store that all projects
/// share, 4 in the project's own bucket.
enum InsertType : int32_t { SharedLargeData = 3, OwnLargeData = 4 };

// Carries a message that is already complete. exportProject returns it unchanged, but puts its own
// introduction before the text of other exceptions, so this type has to be caught before
// std::exception.
class ExportFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string describeId(const bv::bson::Element& id)
{
    // The type is asked first because an "_id" in MongoDB may be of another type than ObjectId.
    return id.is(bv::bson::Type::ObjectId) ? id.getObjectId().toString() : std::string("without an ObjectId");
}

/// The stored file of a large document; throws when it cannot be had, since a reference alone would lose the data.
std::vector<uint8_t> readLargeDocument(const bv::bson::Document& reference, int32_t insertType,
                                       const std::string& collectionName)
{
    const bv::bson::Element fileId = reference["FileId"];
    if (!fileId)
        throw std::runtime_error("the document " + describeId(reference["_id"]) +
                                 " refers to a stored file without naming it");
    // The shared store is read by file ID alone; the project's own bucket also needs the
    // collection name and the database.
    std::vector<uint8_t> content;
    if (insertType == SharedLargeData)
        content = DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(bv::bson::Value(fileId));
    else
        DataStorageAPI::DocumentAPI::GetDocumentUsingGridFs(bv::bson::Value(fileId), collectionName, content,
                                                            ProjectManagement::projectsDatabase);
    // Even an empty BSON document takes five bytes, so no bytes at all means that the read failed.
    if (content.empty())
        throw std::runtime_error("the stored file of the document " + describeId(reference["_id"]) + " cannot be read");
    return content;
}

void checkStream(const std::ostream& file)
{
    // A file stream records a failed write in its state and by default throws nothing, so a full
    // disk would go unnoticed without this test.
    if (!file)
        throw std::runtime_error(std::strerror(errno));
}

} // namespace

std::string ProjectManagement::exportProject(const std::string& projectName, const std::string& filePath,
                                             QObject* progress)
{
    try {
        if (!InitializeConnection())
            return "Unable to connect to the database";
        const std::string collectionName = getProjectCollection(projectName);
        if (collectionName.empty())
            return "Unable to determine the project data to be exported";
        // MongoDB reads a missing collection as an empty one; without this check the result would
        // be a valid-looking file with no documents.
        if (!DataStorageAPI::ConnectionAPI::getInstance().checkCollectionExists(projectsDatabase, collectionName))
            return "Unable to access the project data to be exported";
        return writeExportFile(projectName, collectionName, filePath, progress);
    } catch (const CredentialServiceUnreachable& error) {
        return error.what();
    } catch (const ExportFailure& error) {
        return error.what();
    } catch (const std::exception& error) {
        return std::string("Unable to write data to the export file (") + error.what() + ")";
    }
}

std::string ProjectManagement::writeExportFile(const std::string& projectName, const std::string& collectionName,
                                               const std::string& filePath, QObject* progress)
{
    const auto& connection = DataStorageAPI::ConnectionAPI::getInstance();
    const bv::mongo::Collection documents = connection.getCollection(projectsDatabase, collectionName);
    const std::string resultsName = collectionName + ".results";
    const bool hasResults = connection.checkCollectionExists(projectsDatabase, resultsName);
    const bv::mongo::Collection results = connection.getCollection(projectsDatabase, resultsName);
    const uint64_t announcedResults = hasResults ? static_cast<uint64_t>(results.count()) : 0;

    // Opening empties an existing file. The caller has found the project's collection by now, so a
    // wrong project name leaves the old file as it was.
    std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
    if (!file)
        return "Unable to open the export file for writing (" + std::string(std::strerror(errno)) + ")";

    const std::string projectType = getProjectType(projectName);
    ProjectFile::writeInteger(file, fileVersion);
    ProjectFile::writeInteger(file, projectType.size());
    ProjectFile::writeBytes(file, reinterpret_cast<const uint8_t*>(projectType.data()), projectType.size());
    // Remembered because the two counts that follow may have to be corrected at the end.
    // Overwriting them in place requires that writeInteger uses the same width for every value.
    const std::streampos countsPosition = file.tellp();
    const uint64_t announcedDocuments = static_cast<uint64_t>(documents.count());
    ProjectFile::writeInteger(file, announcedDocuments);
    ProjectFile::writeInteger(file, announcedResults);

    ProjectFile::Progress steps(progress, announcedDocuments + announcedResults);
    uint64_t writtenDocuments = 0;
    try {
        for (const bv::bson::Document& document : documents.find()) {
            const bv::bson::Element insertType = document["InsertType"];
            // Only a 32-bit 3 or 4 marks a large document. A document with another value, another
            // type or no "InsertType" is written as a plain one.
            const int32_t kind = insertType.is(bv::bson::Type::Int32) ? insertType.getInt32() : 0;
            if (kind == SharedLargeData || kind == OwnLargeData) {
                const std::vector<uint8_t> content = readLargeDocument(document, kind, collectionName);
                file.put(static_cast<char>(kind == SharedLargeData ? ProjectFile::SharedLargeDocument
                                                                   : ProjectFile::OwnLargeDocument));
                ProjectFile::writeInteger(file, content.size());
                ProjectFile::writeBytes(file, content.data(), content.size());
            } else {
                file.put(static_cast<char>(ProjectFile::PlainDocument));
            }
            // Follows both kinds of marker. For a large document these bytes are the reference,
            // from which the import takes "_id", "EntityID" and "Version".
            ProjectFile::writeInteger(file, document.getByteCount());
            ProjectFile::writeBytes(file, document.getBytes().data(), document.getByteCount());
            checkStream(file);
            writtenDocuments++;
            steps.step();
        }
    } catch (const std::exception& error) {
        throw ExportFailure(std::string("Unable to write data to the export file (") + error.what() + ")");
    }

    uint64_t writtenResults = 0;
    try {
        if (hasResults) {
            for (const bv::bson::Document& result : results.find()) {
                // Results carry no marker byte, unlike documents; the record starts with its
                // length.
                ProjectFile::writeInteger(file, result.getByteCount());
                ProjectFile::writeBytes(file, result.getBytes().data(), result.getByteCount());
                checkStream(file);
                writtenResults++;
                steps.step();
            }
        }
        // Documents that were added or removed while the export ran would make the counts lie to a reader.
        if (writtenDocuments != announcedDocuments || writtenResults != announcedResults) {
            // If 120 documents were announced and 118 written, the import would otherwise take
            // result bytes for the two missing documents. The counts lie side by side, so one seek
            // serves both.
            file.seekp(countsPosition);
            ProjectFile::writeInteger(file, writtenDocuments);
            ProjectFile::writeInteger(file, writtenResults);
        }
        // Closing writes out what is still buffered, so an error in the last bytes shows only
        // afterwards; the destructor would swallow it.
        file.close();
        checkStream(file);
    } catch (const std::exception& error) {
        throw ExportFailure(std::string("Unable to write result data to the export file (") + error.what() + ")");
    }
    return {};
}
