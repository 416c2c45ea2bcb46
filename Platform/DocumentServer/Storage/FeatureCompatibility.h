#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace bv::docserver {

/// The feature compatibility version of the data: the oldest release whose behaviour the data must keep, as "7.0".
///
/// It lies in a text file of the data folder, so that it survives a restart and tells a release that is started on
/// the folder whether it can open it. A folder without the file has the version of the server's own release.
class FeatureCompatibility {
public:
    /// Throws std::runtime_error when the file holds no version.
    FeatureCompatibility(const std::filesystem::path& dataFolder, std::string releaseVersion);

    std::string getVersion() const;
    /// Replaces the file, so that a failure leaves the old version. Throws std::runtime_error.
    void setVersion(const std::string& version);

    /// "<major>.<minor>" with decimal numbers.
    static bool isVersion(std::string_view text);

private:
    std::filesystem::path m_file;
    mutable std::mutex m_lock;
    std::string m_version;
};

} // namespace bv::docserver
