#pragma once

#include <QStringList>
#include <functional>
#include <string>

/// What a service asked to have imported, and where the answer goes.
struct FileImportRequest {
    std::string senderUrl;
    std::string callbackAction;
    std::string fileMask;
    std::string info;
    bool loadContent = false;
    /// The project's collection, whose file store receives the content.
    std::string collectionName;
};

/// Reads the files that the user chose, stores their content in the project's file store, and builds the answer to
/// the service. Runs on a worker thread of its own.
namespace FileImport {

inline constexpr uint64_t c_maximumFileSize = uint64_t(1) << 30;

/// The content as zlib stream in Base64, and the file's size. False, which is logged, for a file that cannot be read
/// or that is larger than 1 GiB; the size is tested before anything is read.
bool readFileContent(const std::string& path, std::string& content, uint64_t& size);

/// The answer's JSON text, empty when a file could not be imported. One file gives a name and a reference, several
/// give arrays of them. `progress` receives the number of files done.
std::string importFiles(const QStringList& paths, bool several, const FileImportRequest& request,
                        const std::function<void(int done, int total)>& progress);

} // namespace FileImport
