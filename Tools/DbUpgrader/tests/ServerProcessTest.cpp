/*
 * Runs a small Python script in place of the database server and checks how ServerProcess ends it.
 * Each case writes the script and its configuration to a scratch folder, starts it, calls stop
 * with a limit, then compares the result and the log text with what the case expects. The log path
 * is shared by the whole process, so the fixture points it into the folder before each case.
 */
#include "DbUpgrader/Server/ServerProcess.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "DbUpgrader/Log/UpgradeLog.h"
#include "Support/Sandbox/Ports.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace bv::upgrader {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A server that listens on the port in its configuration file and then behaves as the file's second word says: it
/// ends soon by itself as after the shutdown command ("ends"), waits until it is told to end ("waits"), or shrugs off
/// SIGTERM too ("stubborn").
constexpr char serverScript[] = R"(#!/usr/bin/python3
import signal, socket, sys, time
port, behaviour = open(sys.argv[2]).read().split()
listener = socket.create_server(("127.0.0.1", int(port)))
if behaviour == "stubborn":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
time.sleep(0.3 if behaviour == "ends" else 60)
)";

struct Ending {
    const char* behaviour;
    // Expected result of stop. It is true for a process ended by SIGTERM as well, and false only
    // in the case that needs a kill.
    bool clean;
    std::vector<const char*> logged;
    // Texts of stages the case must not reach, such as "killed" for a server that heeds SIGTERM.
    std::vector<const char*> notLogged;
};

class ServerEnding : public testing::TestWithParam<Ending> {
protected:
    ServerEnding()
    {
        closeLog();
        logFilePath() = (m_folder.getPath() / "DbUpgrader.log").string();
    }
    // Runs before m_folder is destroyed, so the log is closed while its folder still exists.
    ~ServerEnding() override { closeLog(); }

    ScratchFolder m_folder{"server-process"};
};

TEST_P(ServerEnding, IsWaitedForAndKilledOnlyAfterTheLimitWithAReport)
{
    const Ending& ending = GetParam();
    const auto program = m_folder.getPath() / "mongod";
    FileSystem::replaceFile(program, serverScript);
    // The script is started directly through its #! line, which needs the execute permission.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const uint16_t port = test::reservePort();
    const auto configuration = m_folder.getPath() / "mongod.cfg";
    FileSystem::replaceFile(configuration, std::to_string(port) + " " + ending.behaviour);

    ServerProcess server = ServerProcess::start(program.string(), configuration.string(), {"127.0.0.1", port, ""});
    // The limit applies to each stage: 1.5 s after the shutdown command, then 1.5 s after SIGTERM,
    // hence "killed after 3 s" for the stubborn server. The one that ends by itself sleeps 0.3 s,
    // well within the first stage.
    EXPECT_EQ(server.stop(std::chrono::milliseconds(1500)), ending.clean);
    EXPECT_FALSE(server.isRunning());

    closeLog();
    const std::string log = FileSystem::readFile(m_folder.getPath() / "DbUpgrader.log");
    for (const char* text : ending.logged)
        EXPECT_THAT(log, HasSubstr(text));
    for (const char* text : ending.notLogged)
        EXPECT_THAT(log, Not(HasSubstr(text)));
}

INSTANTIATE_TEST_SUITE_P(
    ShutdownCommand, ServerEnding,
    testing::Values(Ending{"ends", true, {"Server process terminated: exit code 0"}, {"Asking it to end", "killed"}},
                    Ending{"waits",
                           true,
                           {"did not end within 1.500 s of the shutdown command. Asking it to end.",
                            "Server process terminated: signal 15"},
                           {"killed"}},
                    Ending{"stubborn",
                           false,
                           {"Asking it to end.", "Server process killed after 3 s: signal 9",
                            "Its data may not have been closed cleanly."},
                           {"Server process terminated"}}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.behaviour); });

} // namespace
} // namespace bv::upgrader
