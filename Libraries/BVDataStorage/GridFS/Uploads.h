#pragma once

#include "BVDataStorage/Export.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv::uploads {

/// The largest file that the client uploads. The sizes of an upload come from the client: an upload that states or
/// holds more is refused before anything of it is read or inflated.
inline constexpr uint64_t LargestFile = uint64_t{1} << 30;

/// Reads a file that the client put into a project's file store and deletes it there, inflated to exactly the size
/// that its transfer states if it was compressed. The caller checks first that the store is its project's. Throws
/// std::runtime_error with the reason, in words for the user ("The uploaded file ...").
BV_DATA_STORAGE_EXPORT std::string takeUpload(const GridFSFileInfo& upload);

/// As takeUpload, but leaves a compressed upload as it is stored: its Base64 text.
BV_DATA_STORAGE_EXPORT std::string takeUploadAsStored(const GridFSFileInfo& upload);

/// Refuses, before any is read, uploads that one request hands over and that would together hold more than
/// LargestFile once read. Throws std::runtime_error with the reason.
BV_DATA_STORAGE_EXPORT void requireBoundedUploads(const std::vector<GridFSFileInfo>& uploads);

/// Refuses, before reading, an upload whose transfer states more than LargestFile or whose stored form is larger than
/// such a file's. Throws std::runtime_error with the reason.
BV_DATA_STORAGE_EXPORT void requireBoundedUpload(const GridFSFileInfo& upload, uint64_t storedLength);

/// Inflates the Base64 text of a compressed upload to exactly `statedSize` bytes, which may be at most LargestFile.
/// Throws std::runtime_error with the reason.
BV_DATA_STORAGE_EXPORT std::string inflateUpload(std::string_view base64, uint64_t statedSize);

} // namespace bv::uploads
