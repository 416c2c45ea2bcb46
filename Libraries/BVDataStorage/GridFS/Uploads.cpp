/*
 * Takes uploaded files out of the project's GridFS store and keeps them within a size limit. The
 * size is checked before anything is downloaded, and again when a compressed file is unpacked.
 * Taking a file deletes it from the store, whether or not it could be read, so each upload can be
 * taken only once. A set of uploads can be checked together beforehand, which reads and deletes
 * nothing.
 */
#include "BVDataStorage/GridFS/Uploads.h"

#include "BVCore/Text/String.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"

#include <algorithm>
#include <stdexcept>

namespace bv::uploads {

namespace {

/// What the stored form of the largest file may hold: its Base64 text, when compressed, is a third longer than what
/// the compression made, and that is hardly longer than the file.
uint64_t largestStoredLength(bool isCompressed)
{
    // For a limit of 1 GiB this allows 1.5 GiB of compressed text, which leaves room above the
    // third that Base64 adds.
    return isCompressed ? LargestFile / 2 * 3 : LargestFile;
}

} // namespace

void requireBoundedUpload(const GridFSFileInfo& upload, uint64_t storedLength)
{
    if (upload.isFileCompressed() && upload.getUncompressedSize() > LargestFile)
        throw std::runtime_error("The uploaded file states " + std::to_string(upload.getUncompressedSize()) +
                                 " bytes; no file larger than 1 GiB (" + std::to_string(LargestFile) +
                                 " bytes) is read.");
    if (storedLength > largestStoredLength(upload.isFileCompressed()))
        throw std::runtime_error("The uploaded file holds " + std::to_string(storedLength) +
                                 " bytes in the project's store; no file larger than 1 GiB (" +
                                 std::to_string(LargestFile) + " bytes) is read.");
}

void requireBoundedUploads(const std::vector<GridFSFileInfo>& uploads)
{
    using DataStorageAPI::DocumentAPI;
    uint64_t total = 0;
    for (const GridFSFileInfo& upload : uploads) {
        // A compressed file counts with the size it states, as that is what it will take in
        // memory; for any other the store is asked.
        const uint64_t size = upload.isFileCompressed()
                                  ? upload.getUncompressedSize()
                                  : DocumentAPI::GetGridFsFileLength(bson::ObjectId(upload.getDocumentId()),
                                                                     upload.getCollectionName(),
                                                                     DataStorageAPI::c_projectsDatabase);
        // The zero leaves only the stated size to be checked here. The stored length is checked
        // when the file is taken.
        if (upload.isFileCompressed())
            requireBoundedUpload(upload, 0);
        // Capping each size keeps the sum from overflowing, yet one file that is too large still
        // exceeds the limit. Two files of 600 MiB pass singly but not together.
        total += std::min(size, LargestFile + 1);
    }
    if (total > LargestFile)
        throw std::runtime_error("The " + std::to_string(uploads.size()) + " uploaded files hold more than 1 GiB (" +
                                 std::to_string(LargestFile) + " bytes) together, more than is read at once.");
}

std::string inflateUpload(std::string_view base64, uint64_t statedSize)
{
    // Checked first, because the stated size is the bound given to the decompression.
    if (statedSize > LargestFile)
        throw std::runtime_error("The uploaded file states " + std::to_string(statedSize) +
                                 " bytes; no file larger than 1 GiB (" + std::to_string(LargestFile) +
                                 " bytes) is read.");
    std::string content;
    try {
        content = String::decompressBase64(base64, statedSize);
    } catch (const std::exception& failure) {
        throw std::runtime_error("The uploaded file is damaged or larger than the " + std::to_string(statedSize) +
                                 " bytes that its transfer states (" + failure.what() + ").");
    }
    // Catches content that unpacks without an error but is shorter than stated.
    if (content.size() != statedSize)
        throw std::runtime_error("The uploaded file has " + std::to_string(content.size()) + " bytes instead of the " +
                                 std::to_string(statedSize) + " that its transfer states.");
    return content;
}

std::string takeUploadAsStored(const GridFSFileInfo& upload)
{
    using DataStorageAPI::DocumentAPI;
    const bson::Value id = bson::ObjectId(upload.getDocumentId());
    const std::string& bucket = upload.getCollectionName();
    std::vector<uint8_t> bytes;
    try {
        // The length is asked for first, so that a file that is too large is never loaded into
        // memory.
        requireBoundedUpload(upload, DocumentAPI::GetGridFsFileLength(id, bucket, DataStorageAPI::c_projectsDatabase));
        bytes = DocumentAPI::GetDocumentUsingGridFs(id, bucket, DataStorageAPI::c_projectsDatabase);
    } catch (...) {
        // Deleting does not throw the store's errors itself, so the caller receives the original
        // one.
        DocumentAPI::DeleteGridFSData(id, bucket, DataStorageAPI::c_projectsDatabase);
        throw;
    }
    DocumentAPI::DeleteGridFSData(id, bucket, DataStorageAPI::c_projectsDatabase);
    return {bytes.begin(), bytes.end()};
}

std::string takeUpload(const GridFSFileInfo& upload)
{
    std::string stored = takeUploadAsStored(upload);
    // The file has left the store by now, so one that fails to unpack must be uploaded again.
    return upload.isFileCompressed() ? inflateUpload(stored, upload.getUncompressedSize()) : stored;
}

} // namespace bv::uploads
