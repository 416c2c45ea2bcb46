#include "BVCore/Computer/ThisComputerInfo.h"

#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Logging/LogCapture.h"

#include <gmock/gmock.h>

using namespace bv;
using namespace testing;

namespace {

/// Leaves nothing on PATH but a "systemctl" of the test's own.
class ComputerInfo : public Test {
protected:
    ComputerInfo() { setenv("PATH", m_folder.getPath().c_str(), 1); }
    ~ComputerInfo() override { setenv("PATH", m_formerPath.c_str(), 1); }

    void installDatabaseUnit(const std::string& commandLine)
    {
        const std::filesystem::path program = m_folder.getPath() / "systemctl";
        FileSystem::replaceFile(program,
                                "#!/bin/sh\n"
                                "[ \"$4\" = mongod.service ] || { echo LoadState=not-found; exit; }\n"
                                "echo 'ExecStart={ path=/usr/bin/mongod ; argv[]=" +
                                    commandLine +
                                    " ; ignore_errors=no ; pid=0 }'\n"
                                    "echo 'Description=Database Server\nLoadState=loaded\nUnitFileState=enabled'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    const ScratchFolder m_folder{"computer"};
    const std::string m_formerPath = getenv("PATH");
    test::LogCapture m_log;
};

const ThisComputerInfo::InformationMode everything(0x7);

} // namespace

TEST_F(ComputerInfo, TheReportHasTheServiceAndItsConfigurationWithoutPasswords)
{
    const std::string config = m_folder.getPath() / "mongod.conf";
    FileSystem::replaceFile(config, "net:\n  port: 27017\n  tls: {mode: requireTLS, clusterPassword: hunter2}\n"
                                    "  #certificateKeyFilePassword : \"hunter2\"");
    installDatabaseUnit("/usr/bin/mongod --config " + config);
    setenv("BRAVINE_HSS_PORT", "8091", 1);
    const std::string report = ThisComputerInfo::toInfoString(everything);
    unsetenv("BRAVINE_HSS_PORT");

    EXPECT_THAT(report, StartsWith(std::string(75, '-') + "\n         ENVIRONMENT\n\nBravine Dev Root:   "));
    EXPECT_THAT(report, HasSubstr("\nHub Session Service Port:      8091\n"));
    EXPECT_THAT(report, HasSubstr("\nDisplay Name:                  Database Server\n"
                                  "Binary Path:                   /usr/bin/mongod\n"));
    EXPECT_THAT(report, HasSubstr("\nStart Type:                    Automatic (2)\n"));
    EXPECT_THAT(report, HasSubstr("File (" + config + "):\n\nnet:\n  port: 27017\n  tls: {mode: requireTLS"));
    EXPECT_THAT(report, Not(HasSubstr("hunter2")));
    EXPECT_TRUE(m_log.isEmpty());
}

TEST_F(ComputerInfo, WhatIsMissingIsLoggedAndLeftOut)
{
    EXPECT_EQ(ThisComputerInfo::toInfoString(everything),
              ThisComputerInfo::toInfoString(ThisComputerInfo::Environment));
    EXPECT_THAT(m_log.takeTexts(), ElementsAre(StartsWith("Failed to open SCM. Error Code: ")));

    installDatabaseUnit("mongod --config=/no/such.conf --config \"/other.conf\" --service");
    EXPECT_FALSE(SystemServiceConfigInfo().loadSystemServiceConfig("Other"));
    EXPECT_THAT(ThisComputerInfo::toInfoString(everything), EndsWith("<Mongo config file is empty>\n"));
    EXPECT_THAT(m_log.takeTexts(), ElementsAre(StartsWith("Failed to open service. Error Code: "),
                                               "BinaryPath syntax error: Config path duplicate",
                                               "Failed to open file: \"/no/such.conf\""));
}
