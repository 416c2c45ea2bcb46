#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace bv::test {

/// Copies the test's trusted certificates into a back end's certificate folder, under the names it reads.
void copyCertificates(const std::filesystem::path& folder);

/// A whole back end, started by the real launcher in a folder of the test's on ports of its own, with the test's
/// certificates, and stopped again when it goes. The data that its programs keep for the user lies in that folder too.
class RunningBackEnd {
public:
    explicit RunningBackEnd(const std::filesystem::path& folder);
    ~RunningBackEnd();

    RunningBackEnd(const RunningBackEnd&) = delete;
    RunningBackEnd& operator=(const RunningBackEnd&) = delete;

    /// "127.0.0.1:<port>" of a member: "logger", "hub", "site-session", "hub-directory", "site-directory", ...
    std::string url(const std::string& member) const;

private:
    void launch(const std::string& command, bool mustSucceed) const;

    std::filesystem::path m_data;
    std::filesystem::path m_userData;
    std::map<std::string, uint16_t> m_ports;
};

} // namespace bv::test
