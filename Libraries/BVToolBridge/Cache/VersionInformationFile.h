#pragma once

#include "BVToolBridge/Export.h"

#include <filesystem>
#include <string>

namespace bv::toolBridge {

/// The "version.info" of a tool project's cache: which project of the system the local files belong to, and which of
/// its versions they hold. Three lines: the format number 1, the project name and the version. Lines end in LF; a
/// reader also takes CR LF.
class BV_TOOL_BRIDGE_EXPORT VersionInformationFile {
public:
    static constexpr char fileName[] = "version.info";

    /// Of the cache folder.
    explicit VersionInformationFile(const std::filesystem::path& cacheFolder);

    /// Throws std::runtime_error "Unsupported file version of version information file." when the file is missing or
    /// its first line is no 1. Missing later lines read as empty texts.
    void read();
    /// Replaces the file as a whole, or leaves it as it was. Throws std::runtime_error when it cannot.
    void write(const std::string& projectName, const std::string& version);

    const std::string& getProjectName() const { return m_projectName; }
    const std::string& getVersion() const { return m_version; }

private:
    std::filesystem::path m_path;
    std::string m_projectName;
    std::string m_version;
};

} // namespace bv::toolBridge
