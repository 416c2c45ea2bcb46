#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/LocalSocket.h"
#include "BVSystem/Processes/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

using namespace bv;
using namespace bv::scripthost;

namespace {

/// What a shell prints inside the sandbox, and its exit code.
std::pair<std::string, int> runConfined(const std::string& script, const Sandbox::Paths& paths)
{
    auto [program, arguments] = Sandbox::wrap(paths, {"-c", script});
    ProcessOptions options{.program = program, .arguments = arguments};
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    const ChildProcess process = ChildProcess::start(options);
    std::string output = process.readAll();
    return {output, process.wait()};
}

class SandboxTest : public testing::Test {
protected:
    SandboxTest()
    {
        std::ofstream(m_outside.getPath() / "secret.txt") << "the services' key";
        m_paths = {.program = "/bin/sh", .linkSocket = m_server.getPath(), .databaseSocket = {},
                   .workingFolder = m_work.getPath()};
    }

    ScratchFolder m_outside{"sandbox-outside"};
    ScratchFolder m_work{"sandbox-work"};
    ScratchFolder m_sockets{"sandbox-sockets"};
    net::LocalServer m_server{m_sockets.getPath() / "link.sock"};
    Sandbox::Paths m_paths;
};

TEST_F(SandboxTest, TheProgramSeesItsWorkingFolderAndItsLinkButNoOtherFileOfTheMachine)
{
    ::setenv("BRAVINE_CERT_KEY", (m_outside.getPath() / "secret.txt").c_str(), 1);
    const std::string outside = (m_outside.getPath() / "secret.txt").string();
    const auto [output, code] = runConfined(
        "cat " + outside + " || echo no-secret; ls " + m_sockets.getPath().string() + " || echo no-sockets; " +
            "echo written > result.txt && pwd; test -S " + std::string(Sandbox::LinkSocket) + " && echo link; " +
            "cat /etc/shadow || echo no-shadow; env",
        m_paths);
    ::unsetenv("BRAVINE_CERT_KEY");
    EXPECT_EQ(code, 0) << output;
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("the services' key")));
    for (const char* refused : {"no-secret", "no-sockets", "no-shadow", "link"})
        EXPECT_THAT(output, testing::HasSubstr(refused)) << output;
    EXPECT_THAT(output, testing::HasSubstr(m_work.getPath().string()));
    EXPECT_TRUE(std::filesystem::exists(m_work.getPath() / "result.txt"));
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("BRAVINE_CERT_KEY")));
    EXPECT_THAT(output, testing::HasSubstr("HOME=/tmp"));
}

TEST_F(SandboxTest, TheProgramReachesNoPortAndSeesNoProcessOfTheMachine)
{
    // A port that listens on this machine's loopback, as the back end's do.
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::listen(listening, 4), 0);
    ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string port = std::to_string(ntohs(address.sin_port));

    m_paths.program = "/usr/bin/python3";
    const auto [output, code] = runConfined(
        "import os, socket\n"
        "try:\n"
        "    socket.create_connection(('127.0.0.1', " + port + "), 2)\n"
        "    print('reached')\n"
        "except OSError as error:\n"
        "    print('refused', type(error).__name__)\n"
        "print('processes', len([name for name in os.listdir('/proc') if name.isdigit()]))\n",
        m_paths);
    ::close(listening);
    EXPECT_EQ(code, 0) << output;
    EXPECT_THAT(output, testing::HasSubstr("refused ConnectionRefusedError")) << output;
    // The sandbox's own first process and the program.
    EXPECT_THAT(output, testing::HasSubstr("processes 2")) << output;
}

/// Sets the machine environment's variable for as long as it lives.
class Setting {
public:
    Setting(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
    ~Setting() { ::unsetenv(m_name); }

private:
    const char* m_name;
};

TEST_F(SandboxTest, EveryProcessOfARunHasTheLimitsOfTheSettingsAndOneThatItReachesIsNamed)
{
    const Setting cpu("BRAVINE_RUN_CPU_SECONDS", "1");
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "3000");
    const Setting processes("BRAVINE_RUN_PROCESSES", "300");
    const Setting file("BRAVINE_RUN_FILE_MIB", "2");

    const auto [limits, listed] = runConfined("cat /proc/self/limits", m_paths);
    EXPECT_EQ(listed, 0) << limits;
    for (const char* line : {"Max cpu time              1                    6 ",
                             "Max file size             2097152              2097152 ",
                             "Max processes             300                  300 ",
                             "Max address space         3145728000           3145728000 "})
        EXPECT_THAT(limits, testing::HasSubstr(line)) << limits;

    // Processor time is counted in each process, so the shell's loop reaches it, and nothing of it stays.
    const auto [spun, spinEnd] = runConfined("dd if=/dev/zero of=big bs=1M count=3; while :; do :; done", m_paths);
    EXPECT_EQ(Sandbox::describeEnd(spinEnd),
              "signal 24 (CPU time limit exceeded); a run may use 1 s of processor time (BRAVINE_RUN_CPU_SECONDS)");
    EXPECT_EQ(std::filesystem::file_size(m_work.getPath() / "big"), 2u << 20);
    EXPECT_EQ(Sandbox::describeEnd(128 + SIGXFSZ),
              "signal 25 (File size limit exceeded); a file that a run writes may hold 2 MiB (BRAVINE_RUN_FILE_MIB)");
}

TEST_F(SandboxTest, ALimitThatIsNoWholePositiveNumberIsRefusedByName)
{
    for (const char* value : {"0", "-5", "1.5", "10 ", "lots", "99999999999999999999999"}) {
        const Setting cpu("BRAVINE_RUN_PROCESSES", value);
        try {
            Sandbox::wrap(m_paths, {});
            ADD_FAILURE() << value;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("BRAVINE_RUN_PROCESSES")) << value;
        }
    }
}

} // namespace
