#pragma once

#include "BVDataStorage/Export.h"

#include <string>

namespace DataStorageAPI {

/// Reserves file names by creating the files, empty. A name that is taken, also by a link, gets "(1)", "(2)" and so on
/// before its extension. A file in the temporary folder can be read by its owner only.
///
/// Reserving throws std::invalid_argument for an empty argument, and std::runtime_error when the folder does not exist
/// or takes no file.
class BV_DATA_STORAGE_EXPORT UniqueFileName {
public:
    static std::string GetUniqueFilePath(const std::string& path);
    static std::string GetUniqueFilePath(const std::string& directory, const std::string& fileName,
                                         const std::string& extension);
    /// The name is "Documents-" and the local time.
    static std::string GetUniqueFilePathUsingDirectory(const std::string& directory, const std::string& extension);

    /// The path without its drive, server or leading separators, and with "/" for every "\".
    static std::string GetRelativeFilePath(std::string path);

    static bool CheckFilePathExists(const std::string& path);

private:
    static bool DirectoryExists(const std::string& path);
};

} // namespace DataStorageAPI
