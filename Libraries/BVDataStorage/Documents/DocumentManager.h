#pragma once

#include "BVDataStorage/Documents/DataStorageResponse.h"
#include "BVDataStorage/Queries/QueryBuilder.h"

#include <iosfwd>

namespace DataStorageAPI {

/// Stores the entity documents of a project, whatever their size, and finds them again.
class BV_DATA_STORAGE_EXPORT DocumentManager {
public:
    /// A document of this many bytes or more does not go into a collection. The rest of 16 MiB is kept for the members
    /// that storing adds.
    static constexpr size_t MaxDocumentLength = (16 << 20) - 1000;

    /// Where the content of a document lies, as stored under "InsertType".
    enum InsertType : int32_t {
        /// In the collection, with a file in the site's document folder.
        WithFile = 0,
        InCollection = 1,
        /// The collection holds a reference with the "FileId".
        InSharedBucket = 3,
        /// The reference also holds the members that fit.
        InProjectBucket = 4
    };

    /// Stores a small document in the collection, which empties the builder, and a large one in GridFS. The result is
    /// the object ID in the collection. Throws when no bucket takes a large document.
    static DataStorageResponse InsertDocumentToDatabaseOrFileStorage(uint64_t entityID, uint64_t version,
                                                                     const std::string& collectionName,
                                                                     bv::bson::Builder& document,
                                                                     bool checkForExistence, bool queue);

    /// This and the two forms below refuse a large document, and answer with the stored one if the entity exists.
    static DataStorageResponse InsertDocumentToDatabase(uint64_t entityID, int32_t version,
                                                        const std::string& collectionName, bv::bson::Builder& document,
                                                        bool queue);
    /// Also records an existing file as the entity's, below the site's network root. The file stays where it is.
    static DataStorageResponse InsertDocumentToFileStorage(uint64_t entityID, int32_t version,
                                                           const std::string& collectionName,
                                                           bv::bson::Builder& document, const std::string& filePath,
                                                           bool queue);
    /// Also copies the stream into the site's document folder. Nothing is stored when that fails.
    static DataStorageResponse InsertDocumentToFileStorage(uint64_t entityID, int32_t version,
                                                           const std::string& collectionName, std::istream& content,
                                                           bv::bson::Builder& document, bool queue);

    /// The BSON result is the first match, reduced to the named members if there are any. A document in GridFS is
    /// returned whole, and the response fails if it cannot be read.
    static DataStorageResponse GetDocument(const std::string& collectionName, const QueryBuilder::Members& filter,
                                           std::vector<std::string> memberNames = {}, bool includeId = true);

    /// References to GridFS are returned as they are stored.
    static DataStorageResponse GetAllDocument(const std::string& collectionName, const QueryBuilder::Members& filter,
                                              const std::vector<std::string>& memberNames, bool includeId, int limit);

    /// Writes a document as ".json" or ".bson" into the site's document folder and returns its path below the site's
    /// network root. Throws when that fails.
    static std::string SaveDocumentToFileStorage(bv::bson::View document, const std::string& extension);

    /// The full path of a stored file; empty when the site has no record or its record no network root.
    static std::string GetDocumentLocalFilePath(int32_t siteId, std::string relativePath);

private:
    static DataStorageResponse CheckDocumentEntityExists(uint64_t entityID, uint64_t version,
                                                         const std::string& collectionName);
    static std::string SaveDocumentToFileStorage(std::istream& content);
};

} // namespace DataStorageAPI
