#pragma once

#include "BVDataStorage/Bson/Value.h"

#include <iosfwd>

namespace DataStorageAPI {

/// Stores bytes, streams and whole documents of any size in GridFS. Uploads return the ID of the new file. Uploads and
/// downloads throw bv::mongo::Exception when they fail.
class BV_DATA_STORAGE_EXPORT DocumentAPI {
public:
    static bv::bson::ObjectId InsertBinaryDataUsingGridFs(const uint8_t* data, size_t length,
                                                          const std::string& bucketName,
                                                          const std::string& databaseName);

    /// Into the project's own bucket.
    static bv::bson::ObjectId InsertDocumentUsingCollectionGridFs(std::istream& content,
                                                                  const std::string& collectionName);

    /// Both go into the bucket that all projects share.
    static bv::bson::ObjectId InsertDocumentUsingGridFs(std::istream& content, const std::string& fileName);
    static bv::bson::ObjectId InsertDocumentUsingGridFs(bv::bson::View document, const std::string& fileName);

    /// Into the project's own bucket. The metadata receives as many of the document's members as a collection can
    /// hold, smallest first, and the file's ID under the key of every other member.
    static bv::bson::ObjectId InsertDocumentUsingGridFs(bv::bson::View document, const std::string& collectionName,
                                                        bv::bson::Builder& metadata);

    /// Both read from the bucket that all projects share.
    static std::vector<uint8_t> GetDocumentUsingGridFs(const bv::bson::Value& id);
    static void GetDocumentUsingGridFs(const bv::bson::Value& id, std::ostream& target);

    static std::vector<uint8_t> GetDocumentUsingGridFs(const bv::bson::Value& id, const std::string& bucketName,
                                                       const std::string& databaseName);
    /// The content stays as it was when the download fails.
    static void GetDocumentUsingGridFs(const bv::bson::Value& id, const std::string& bucketName,
                                       std::vector<uint8_t>& content, const std::string& databaseName);

    /// In bytes, without reading the file.
    static size_t GetGridFsFileLength(const bv::bson::Value& id, const std::string& bucketName,
                                      const std::string& databaseName);

    /// A failure is only shown on the console: the caller has what it needed from the file.
    static void DeleteGridFSData(const bv::bson::Value& id, const std::string& bucketName,
                                 const std::string& databaseName);

private:
    /// Returns the keys that did not fit.
    static std::vector<std::string_view> insertElementsToMetadata(bv::bson::View document, bv::bson::Builder& metadata);
    static size_t getSizeOfElement(const bv::bson::Element& element);
};

} // namespace DataStorageAPI
