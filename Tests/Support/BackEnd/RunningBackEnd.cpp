/*
 * Fills a data folder with certificates, reserves a port for each member and runs the launcher
 * script to start the back end and later to stop it. The constructor has to finish the folder and
 * the ports before it launches, because the start command refers to both. The stop command is
 * built from the same members, so it names the same folder and ports as the start.
 */
#include "Support/BackEnd/RunningBackEnd.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "Support/Certificates/Certificates.h"
#include "Support/Sandbox/Folders.h"
#include "Support/Sandbox/Ports.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

void bv::test::copyCertificates(const fs::path& folder)
{
    const Certificates certificates = Certificates::trusted();
    certificates.setVariables();
    fs::create_directories(folder);
    const std::pair<const fs::path*, const char*> files[] = {
        {&certificates.ca, "ca.pem"},
        {&certificates.certificate, "server.pem"},
        {&certificates.key, "server-key.pem"},
        {&certificates.certificateAndKey, "certificateKeyFile.pem"}};
    for (const auto& [source, name] : files) {
        // Without an overwrite option the copy throws when the target exists, so a folder can be
        // filled only once.
        fs::copy_file(*source, folder / name);
    }
}

bv::test::RunningBackEnd::RunningBackEnd(const fs::path& folder)
    : m_data(folder / "data"), m_userData(folder / "user-data")
{
    copyCertificates(m_data / "certificates");
    for (const char* member : {"database", "logger", "hub", "credentials", "site-session", "installer", "hub-directory",
                               "site-directory", "shelf", "toolkit"}) {
        m_ports[member] = reservePort();
    }
    launch("start", true);
}

bv::test::RunningBackEnd::~RunningBackEnd()
{
    // The exit code of the stop is ignored, so a back end that has already ended doesn't fail the
    // test.
    launch("stop", false);
}

std::string bv::test::RunningBackEnd::url(const std::string& member) const
{
    // Throws std::out_of_range for a member that the constructor didn't list.
    return "127.0.0.1:" + std::to_string(m_ports.at(member));
}

void bv::test::RunningBackEnd::launch(const std::string& command, bool mustSucceed) const
{
    std::vector<std::string> arguments{command, "--data", m_data.string(), "--programs", binFolder().string()};
    // Gives one argument per member, such as "--port=hub=40001" for the hub on port 40001.
    for (const auto& [member, port] : m_ports) {
        arguments.push_back("--port=" + member + "=" + std::to_string(port));
    }
    // Script runners clean up and fill the Python environments of the user's data folder. An empty program-data
    // folder, which they would prefer, counts as none.
    const std::map<std::string, std::string> dataFolders{{"XDG_DATA_HOME", m_userData.string()}, {"PROGRAMDATA", ""}};
    const ChildProcess::Outcome outcome = ChildProcess::run({.program = sourceFolder() / "scripts/backend",
                                                             .arguments = arguments,
                                                             .environment = dataFolders,
                                                             .output = ProcessOptions::Output::Capture,
                                                             .errors = ProcessOptions::Output::Capture});
    if (mustSucceed) {
        // Records a failure with the launcher's output but doesn't throw, so the constructor
        // completes and the destructor still sends the stop.
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    }
}
