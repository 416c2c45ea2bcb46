#include "BVDataStorage/Documents/DocumentManager.h"

#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Documents/DocumentAccess.h"
#include "BVDataStorage/Files/SystemDataAccess.h"
#include "BVDataStorage/Files/UniqueFileName.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

using namespace bv;

namespace DataStorageAPI {

namespace {

/// The records of file storage spell the key differently from entity documents.
constexpr char c_fileEntityIdKey[] = "EntityId";
constexpr char c_tooLargeMessage[] = "Data exceeds 16MB";

bool isLarge(const bson::Builder& document)
{
    return document.getView().getByteCount() >= DocumentManager::MaxDocumentLength;
}

DataStorageResponse insert(const std::string& collectionName, bson::Builder& document, bool queue)
{
    return DocumentAccess(c_projectsDatabase, collectionName).InsertDocumentToDatabase(document.extract(), queue);
}

/// Storing appends its members, so they follow any of the same name that the document brought along.
bson::Element findLast(bson::View document, std::string_view key)
{
    bson::Element last = document[key];
    for (const bson::Element& element : document) {
        if (element.getKey() == key)
            last = element;
    }
    return last;
}

DataStorageResponse insertIntoGridFs(uint64_t entityID, uint64_t version, const std::string& collectionName,
                                     bson::View document, DocumentManager::InsertType type, bool queue)
{
    if (queue)
        std::cout << "Document written to data base directly without write queueing due to its size." << std::endl;

    bson::Builder reference;
    const bson::ObjectId fileId = type == DocumentManager::InProjectBucket
                                      ? DocumentAPI::InsertDocumentUsingGridFs(document, collectionName, reference)
                                      : DocumentAPI::InsertDocumentUsingGridFs(document, collectionName);
    reference.append(c_entityIdKey, entityID).append(c_versionKey, version);
    reference.append(c_insertTypeKey, type).append(c_fileIdKey, fileId);
    return insert(collectionName, reference, queue);
}

DataStorageResponse insertWithFile(uint64_t entityID, const std::string& collectionName, bson::Builder& document,
                                   const std::string& relativePath, bool queue)
{
    const DataStorageResponse response =
        insert(collectionName, document.append(c_insertTypeKey, DocumentManager::WithFile), queue);
    if (!response.getSuccess())
        return response;

    bson::Builder record;
    record.append("RefId", bson::ObjectId(response.getResult()));
    record.append("SiteId", ConnectionAPI::getInstance().getSiteId());
    record.append(c_fileEntityIdKey, entityID).append("FilePath", relativePath);
    return insert("FileStorage", record, queue);
}

DataStorageResponse readSite(int32_t siteId)
{
    return SystemDataAccess("System", "Sites").GetSystemDetails(siteId);
}

bson::Document requireThisSite()
{
    const DataStorageResponse site = readSite(ConnectionAPI::getInstance().getSiteId());
    if (!site.getSuccess())
        throw std::runtime_error("The site's document folder is not known: " + site.getMessage());
    return *site.getBsonResult();
}

/// Creates a file in the site's document folder and returns its full path. A file that is not complete is removed.
std::string writeSiteFile(bson::View site, const std::string& extension,
                          const std::function<bool(std::ostream&)>& writeContent)
{
    const std::string path =
        UniqueFileName::GetUniqueFilePathUsingDirectory(site["DocStoragePath"].getString(), extension);
    std::ofstream file(path, std::ios::binary);
    const bool complete = writeContent(file);
    file.close();
    if (!complete || !file) {
        std::filesystem::remove(path);
        throw std::runtime_error("The file \"" + path + "\" could not be written");
    }
    return path;
}

/// A stored file's path as the "FileStorage" records keep it: below the site's network root, by which
/// GetDocumentLocalFilePath finds it again wherever that root lies.
std::string belowNetworkRoot(bson::View site, const std::filesystem::path& path)
{
    return path.lexically_proximate(std::filesystem::path(site["NetworkPath"].getString())).generic_string();
}

} // namespace

DataStorageResponse DocumentManager::InsertDocumentToDatabaseOrFileStorage(uint64_t entityID, uint64_t version,
                                                                           const std::string& collectionName,
                                                                           bson::Builder& document,
                                                                           bool checkForExistence, bool queue)
{
    if (checkForExistence) {
        if (const auto existing = CheckDocumentEntityExists(entityID, version, collectionName); existing.getSuccess())
            return existing;
    }
    if (!isLarge(document))
        return insert(collectionName, document.append(c_insertTypeKey, InCollection), queue);

    try {
        return insertIntoGridFs(entityID, version, collectionName, document.getView(), InProjectBucket, queue);
    } catch (const std::exception& error) {
        std::cout << error.what()
                  << "\n Insert unsuccessful for existing project without permission for new GridFS Storage bucket"
                  << std::endl;
    }
    return insertIntoGridFs(entityID, version, collectionName, document.getView(), InSharedBucket, queue);
}

DataStorageResponse DocumentManager::InsertDocumentToDatabase(uint64_t entityID, int32_t version,
                                                              const std::string& collectionName,
                                                              bson::Builder& document, bool queue)
{
    if (isLarge(document))
        return DataStorageResponse::failed(c_tooLargeMessage);
    if (const auto existing = CheckDocumentEntityExists(entityID, version, collectionName); existing.getSuccess()) {
        std::cout << "Data Exists" << std::endl;
        return existing;
    }
    return insert(collectionName, document.append(c_insertTypeKey, InCollection), queue);
}

DataStorageResponse DocumentManager::InsertDocumentToFileStorage(uint64_t entityID, int32_t version,
                                                                 const std::string& collectionName,
                                                                 bson::Builder& document, const std::string& filePath,
                                                                 bool queue)
{
    if (isLarge(document))
        return DataStorageResponse::failed(c_tooLargeMessage);
    if (!UniqueFileName::CheckFilePathExists(filePath))
        return DataStorageResponse::failed("The file doesnot exists in the path specified.");
    if (const auto existing = CheckDocumentEntityExists(entityID, version, collectionName); existing.getSuccess())
        return existing;

    // Recorded as the stream form records its files, or GetDocumentLocalFilePath would look for it elsewhere.
    std::string relativePath;
    try {
        relativePath = belowNetworkRoot(requireThisSite(), std::filesystem::absolute(filePath));
    } catch (const std::exception& error) {
        return DataStorageResponse::failed(error.what());
    }
    return insertWithFile(entityID, collectionName, document, relativePath, queue);
}

DataStorageResponse DocumentManager::InsertDocumentToFileStorage(uint64_t entityID, int32_t version,
                                                                 const std::string& collectionName,
                                                                 std::istream& content, bson::Builder& document,
                                                                 bool queue)
{
    if (isLarge(document))
        return DataStorageResponse::failed(c_tooLargeMessage);
    if (const auto existing = CheckDocumentEntityExists(entityID, version, collectionName); existing.getSuccess())
        return existing;

    std::string relativePath;
    try {
        relativePath = SaveDocumentToFileStorage(content);
    } catch (const std::exception& error) {
        return DataStorageResponse::failed(error.what());
    }
    return insertWithFile(entityID, collectionName, document, relativePath, queue);
}

DataStorageResponse DocumentManager::GetDocument(const std::string& collectionName, const QueryBuilder::Members& filter,
                                                 std::vector<std::string> memberNames, bool includeId)
{
    for (const char* key : {c_insertTypeKey, c_fileIdKey}) {
        if (!memberNames.empty() && std::ranges::find(memberNames, key) == memberNames.end())
            memberNames.emplace_back(key);
    }
    DataStorageResponse response = DocumentAccess(c_projectsDatabase, collectionName)
                                       .GetDocument(QueryBuilder::GenerateFilterQuery(filter),
                                                    QueryBuilder::GenerateSelectQuery(memberNames, includeId, true));
    if (!response.getSuccess())
        return response;

    const bson::Document stored = *response.getBsonResult();
    const int32_t type = findLast(stored, c_insertTypeKey).getInt32();
    response.setInsertType(type);
    if (type != InSharedBucket && type != InProjectBucket)
        return response;

    try {
        const bson::Value fileId = findLast(stored, c_fileIdKey);
        response.setBsonResult(bson::Document(
            type == InSharedBucket ? DocumentAPI::GetDocumentUsingGridFs(fileId)
                                   : DocumentAPI::GetDocumentUsingGridFs(fileId, collectionName, c_projectsDatabase)));
        return response;
    } catch (const std::exception& error) {
        return DataStorageResponse::failed(error.what());
    }
}

DataStorageResponse DocumentManager::GetAllDocument(const std::string& collectionName,
                                                    const QueryBuilder::Members& filter,
                                                    const std::vector<std::string>& memberNames, bool includeId,
                                                    int limit)
{
    return DocumentAccess(c_projectsDatabase, collectionName)
        .GetAllDocuments(QueryBuilder::GenerateFilterQuery(filter),
                         QueryBuilder::GenerateSelectQuery(memberNames, includeId, true), limit);
}

DataStorageResponse DocumentManager::CheckDocumentEntityExists(uint64_t entityID, uint64_t version,
                                                               const std::string& collectionName)
{
    const bson::Array spellings = bson::array(bson::document(c_entityIdKey, entityID, c_versionKey, version),
                                              bson::document(c_fileEntityIdKey, entityID, c_versionKey, version));
    return DocumentAccess(c_projectsDatabase, collectionName).GetDocument(bson::document("$or", spellings), {});
}

std::string DocumentManager::SaveDocumentToFileStorage(std::istream& content)
{
    const bson::Document site = requireThisSite();
    const std::string path = writeSiteFile(site, ".dat", [&content](std::ostream& file) {
        std::vector<char> buffer(1 << 20);
        while (content && file) {
            content.read(buffer.data(), std::ssize(buffer));
            file.write(buffer.data(), content.gcount());
        }
        return content.eof() && !content.bad();
    });
    return belowNetworkRoot(site, path);
}

std::string DocumentManager::SaveDocumentToFileStorage(bson::View document, const std::string& extension)
{
    if (extension != ".json" && extension != ".bson")
        throw std::invalid_argument("A document cannot be stored as \"" + extension + "\"");

    const bson::Document site = requireThisSite();
    const std::string path = writeSiteFile(site, extension, [&](std::ostream& file) {
        if (extension == ".json")
            file << bson::toJson(document);
        else
            file.write(reinterpret_cast<const char*>(document.getBytes().data()), std::ssize(document.getBytes()));
        return true;
    });
    return belowNetworkRoot(site, path);
}

std::string DocumentManager::GetDocumentLocalFilePath(int32_t siteId, std::string relativePath)
{
    try {
        const std::optional<bson::Document> site = readSite(siteId).getBsonResult();
        if (!site)
            return {};
        return std::filesystem::path((*site)["NetworkPath"].getString()) /
               UniqueFileName::GetRelativeFilePath(std::move(relativePath));
    } catch (const std::exception& error) {
        // A site record without a usable network root names no file.
        std::cout << error.what();
        return {};
    }
}

} // namespace DataStorageAPI
