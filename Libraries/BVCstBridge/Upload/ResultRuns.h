#pragma once

#include "BVCstBridge/Export.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bv::toolBridge {
class ProjectManager;
}

namespace bv::cstBridge {

class UploadInformation;

/// The 1D results of one simulation run, as the tool's export wrote them into a folder of the run's number. Only the
/// files' hashes are kept; the bytes are read again when the run is packed.
struct BV_CST_BRIDGE_EXPORT ResultRun {
    struct File {
        std::filesystem::path path;
        uint64_t length = 0;
        std::string hash;
    };

    /// Every non-empty file below the folder, by its path relative to it.
    std::map<std::string, File> files;
    /// MD5 of the list of names and lengths: it changes when a file comes, goes, or changes its length.
    std::string metaHash;

    void scanFolder(const std::filesystem::path& folder);
    uint64_t serializedSize() const;
    bool needsUpload(int32_t run, const UploadInformation& stored) const;
    /// Throws std::runtime_error when a file changed since the scan.
    void serialize(int32_t run, std::vector<char>& buffer) const;
};

/// Packs the runs that changed into one buffer in a GridFS file of the project, and tells the link service where it
/// is and whether the runs replace or join the results it holds.
///
/// The buffer, all numbers 64-bit little-endian: the run count; per run its number, its file count and its meta hash;
/// per file its name, its hash and its bytes. Texts and bytes are a length that counts a final zero, the content and
/// the zero.
class BV_CST_BRIDGE_EXPORT ResultUpload {
public:
    ResultUpload(toolBridge::ProjectManager& manager, const UploadInformation& stored);
    void send();

    /// The numbered folders directly in the upload folder. Run 0 stands for a project without parameters, and is only
    /// taken while there are none. By number, each with the folder name that gave it.
    static std::map<int32_t, std::string> listRuns(const std::filesystem::path& uploadFolder, int32_t parameterCount);
    /// The buffer of the runs named, and whether they are fewer than all.
    static std::vector<char> pack(const std::map<int32_t, ResultRun>& runs, const std::vector<int32_t>& selected);

private:
    toolBridge::ProjectManager& m_manager;
    const UploadInformation& m_stored;
};

} // namespace bv::cstBridge
