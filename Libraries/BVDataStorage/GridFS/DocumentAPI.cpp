/*
 * Moves bytes, streams and documents in and out of GridFS, either in a bucket that is named
 * together with its database or in the one shared bucket of the large data database. Uploads,
 * downloads and length queries run through printingErrors, so their database errors are printed
 * and still reach the caller, while deleting swallows them. A document stored with metadata is
 * uploaded whole first, and then its members are divided between the metadata and references to
 * the file.
 */
#include "BVDataStorage/GridFS/DocumentAPI.h"

#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVDataStorage/Documents/PrintedErrors.h"

#include <cstring>
#include <map>

using namespace bv;

namespace DataStorageAPI {

namespace {

mongo::Bucket getBucket(const std::string& databaseName, const std::string& bucketName)
{
    return ConnectionAPI::getInstance().getDatabase(databaseName).getBucket(bucketName);
}

mongo::Bucket getSharedBucket()
{
    return ConnectionAPI::getInstance().getDatabase(c_largeDataDatabase).getBucket();
}

} // namespace

bson::ObjectId DocumentAPI::InsertBinaryDataUsingGridFs(const uint8_t* data, size_t length,
                                                        const std::string& bucketName, const std::string& databaseName)
{
    // The bucket's name also serves as the name of the file.
    return printingErrors([&] { return getBucket(databaseName, bucketName).upload(bucketName, {data, length}); });
}

bson::ObjectId DocumentAPI::InsertDocumentUsingCollectionGridFs(std::istream& content,
                                                                const std::string& collectionName)
{
    return printingErrors(
        [&] { return getBucket(c_projectsDatabase, collectionName).upload(collectionName, content); });
}

bson::ObjectId DocumentAPI::InsertDocumentUsingGridFs(std::istream& content, const std::string& fileName)
{
    return printingErrors([&] { return getSharedBucket().upload(fileName, content); });
}

bson::ObjectId DocumentAPI::InsertDocumentUsingGridFs(bson::View document, const std::string& fileName)
{
    return printingErrors([&] { return getSharedBucket().upload(fileName, document.getBytes()); });
}

bson::ObjectId DocumentAPI::InsertDocumentUsingGridFs(bson::View document, const std::string& collectionName,
                                                      bson::Builder& metadata)
{
    // The upload comes first: its ID is needed for the references, and when it fails the metadata
    // is still untouched.
    const bson::ObjectId id = InsertBinaryDataUsingGridFs(document.getBytes().data(), document.getByteCount(),
                                                          collectionName, c_projectsDatabase);
    // A member "Geometry" that did not fit becomes "Geometry" with the file's ID, so a reader can
    // tell from the key what to fetch. The keys are views and own no text.
    for (const std::string_view key : insertElementsToMetadata(document, metadata))
        metadata.append(key, id);
    return id;
}

std::vector<uint8_t> DocumentAPI::GetDocumentUsingGridFs(const bson::Value& id)
{
    return printingErrors([&] { return getSharedBucket().download(id); });
}

void DocumentAPI::GetDocumentUsingGridFs(const bson::Value& id, std::ostream& target)
{
    printingErrors([&] { getSharedBucket().download(id, target); });
}

std::vector<uint8_t> DocumentAPI::GetDocumentUsingGridFs(const bson::Value& id, const std::string& bucketName,
                                                         const std::string& databaseName)
{
    return printingErrors([&] { return getBucket(databaseName, bucketName).download(id); });
}

void DocumentAPI::GetDocumentUsingGridFs(const bson::Value& id, const std::string& bucketName,
                                         std::vector<uint8_t>& content, const std::string& databaseName)
{
    // The assignment happens only after the download has returned, which keeps the old content
    // when it throws.
    content = GetDocumentUsingGridFs(id, bucketName, databaseName);
}

size_t DocumentAPI::GetGridFsFileLength(const bson::Value& id, const std::string& bucketName,
                                        const std::string& databaseName)
{
    return printingErrors([&] { return getBucket(databaseName, bucketName).getFileLength(id); });
}

void DocumentAPI::DeleteGridFSData(const bson::Value& id, const std::string& bucketName,
                                   const std::string& databaseName)
{
    // Getting the bucket is inside the block too, so a failure there is printed like one of the
    // removal itself.
    try {
        getBucket(databaseName, bucketName).remove(id);
    } catch (const std::exception& error) {
        std::cout << error.what();
    }
}

std::vector<std::string_view> DocumentAPI::insertElementsToMetadata(bson::View document, bson::Builder& metadata)
{
    constexpr size_t limit = DocumentManager::MaxDocumentLength;
    // Room is kept for every member that is still to come, in case it ends up as a key with the file's ID.
    const auto reserveFor = [](std::string_view key) { return key.size() + 23; };

    // Sorted by size and then by key, so the smallest members are placed first. Of two members
    // with the same key and size, the first is kept.
    std::map<std::pair<size_t, std::string_view>, bson::Element> bySize;
    size_t reserve = 0;
    for (const bson::Element& element : document) {
        bySize.try_emplace({getSizeOfElement(element), element.getKey()}, element);
        reserve += reserveFor(element.getKey());
    }

    std::vector<bson::Element> added;
    std::vector<std::string_view> leftOut;
    for (const auto& [rank, element] : bySize) {
        const auto& [size, key] = rank;
        // The reserve still includes this member's own share, which pays for its key. A string
        // "abc" under "Name" counts 3 + 27 - 16 = 14 bytes, just what BSON takes for it.
        if (metadata.getView().getByteCount() + size + reserve < limit + 16) {
            metadata.append(added.emplace_back(element));
            reserve -= reserveFor(key);
        } else {
            // Its reserve is not released, as the key will be appended with the file's ID. From
            // here on every member is left out, since none is smaller and the sum no longer
            // changes.
            leftOut.push_back(key);
        }
    }

    // The sizes are estimates, so the last member may have been one too many.
    if (metadata.getView().getByteCount() >= limit && !added.empty()) {
        // The last member added is also the largest of them. Building the metadata anew from the
        // others presumes that it was empty on entry.
        leftOut.push_back(added.back().getKey());
        added.pop_back();
        metadata.clear();
        for (const bson::Element& element : added)
            metadata.append(element);
    }
    return leftOut;
}

size_t DocumentAPI::getSizeOfElement(const bson::Element& element)
{
    using enum bson::Type;
    // The result ranks and estimates the value alone, without type and key. A string "abc" has 8
    // raw bytes and counts as 3; a value without bytes, such as null, counts as 1.
    const bson::Binary raw = element.getRawValue();
    switch (element.getType()) {
    case String:
    case Code:
    case Binary:
        // Without the length in front, and the terminator or subtype.
        return raw.size() - 5;
    case Regex: return std::strlen(reinterpret_cast<const char*>(raw.data()));
    case DbPointer: return 12;
    case CodeWithScope: return 8;
    case Timestamp: return 4;
    case Symbol: return 0;
    default: return std::max<size_t>(raw.size(), 1);
    }
}

} // namespace DataStorageAPI
