/*
 * Runs a Python script that brings up a back end and takes over what it reports. The constructor
 * reads the script's output until a JSON line arrives, keeps the addresses and the password from
 * it, and passes the rest on as environment variables of this process. It returns only after that
 * line, so the URLs can be used at once. The destructor ends the child process.
 */
#include "BackEndFixture.h"

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "Support/Sandbox/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

BackEndServer::BackEndServer(bool withRealm)
{
    // The test program lies in tests/, beside no build information; the hub reads the one in bin/.
    const std::filesystem::path buildInformation = bv::test::binFolder() / "BuildInfo.txt";
    std::filesystem::create_directory(m_developmentRoot.getPath() / "Deployment");
    // `copy_file` throws on a missing source, so without this file the Deployment folder just
    // stays empty.
    if (std::filesystem::exists(buildInformation))
        std::filesystem::copy_file(buildInformation, m_developmentRoot.getPath() / "Deployment/BuildInfo.txt");
    setenv("BRAVINE_DEV_ROOT", m_developmentRoot.getPath().c_str(), 1);

    bv::ProcessOptions options;
    options.program = "/usr/bin/python3";
    options.arguments = {"-B", (bv::test::sourceFolder() / "Services/DesktopClient/tests/back_end_server.py").string(),
                         m_folder.getPath().string()};
    if (withRealm)
        options.arguments.push_back("--realm");
    options.environment["BRAVINE_BUILD_FOLDER"] = bv::test::binFolder().parent_path().string();
    options.output = bv::ProcessOptions::Output::Capture;
    options.errors = bv::ProcessOptions::Output::Capture;
    m_process = bv::ChildProcess::start(options);

    std::string output;
    // Lines ahead of the JSON object are only collected; if the output ends before an object came,
    // they become the text of the exception.
    while (const std::optional<std::string> line = m_process.readLine()) {
        if (!line->starts_with("{")) {
            output += *line + "\n";
            continue;
        }
        bv::JsonDocument addresses;
        addresses.parse(*line);
        m_hub = bv::json::getString(addresses, "hub");
        m_database = bv::json::getString(addresses, "database");
        m_administratorPassword = bv::json::getString(addresses, "administratorPassword");
        setenv("BRAVINE_CA_CERT", bv::json::getString(addresses, "authority").c_str(), 1);
        setenv("BRAVINE_CERT_KEY", bv::json::getString(addresses, "key").c_str(), 1);
        // Each member becomes a variable under its own name, so its value has to be a string.
        if (addresses.HasMember("signOn"))
            for (const auto& variable : addresses["signOn"].GetObject())
                setenv(variable.name.GetString(), variable.value.GetString(), 1);
        return;
    }
    throw std::runtime_error("The back end did not start:\n" + output);
}

BackEndServer::~BackEndServer()
{
    unsetenv("BRAVINE_DEV_ROOT");
    m_process.terminate();
    // Waits at most 60 seconds, and does so before the scratch folders are destroyed along with
    // the other members.
    m_process.waitFor(std::chrono::seconds(60));
}
