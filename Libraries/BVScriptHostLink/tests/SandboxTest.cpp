/*
 * Starts real programs in the sandbox and checks what they can see, how they are held to their
 * limits and whose account they run as. Sandbox::wrap turns paths and a script into a command
 * line, the process is started, its output is read to the end and its exit code compared, in
 * watched runs together with the bound that the watch named. Limits and accounts come from
 * environment variables, which a test sets before it calls wrap. Several cases differ for a test
 * run by root, whose sandboxes get accounts of their own, and for one run by another account.
 */
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/LocalSocket.h"
#include "BVSystem/Processes/AccountTraces.h"
#include "BVSystem/Processes/ChildProcess.h"
#include "BVSystem/Processes/ForkedWork.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <tuple>

using namespace bv;
using namespace bv::scripthost;

namespace {

/// What a shell prints inside the sandbox, started as the services start it, and its exit code.
std::pair<std::string, int> runConfined(const std::string& script, const Sandbox::Paths& paths)
{
    auto [program, arguments] = Sandbox::wrap(paths, {"-c", script});
    // The options hold just the number of this descriptor, so the object must live until the
    // process has been started.
    const Descriptor filter = Sandbox::makeSystemCallFilter();
    ProcessOptions options{.program = program, .arguments = arguments, .descriptors = {filter.get()}};
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    const ChildProcess process = Sandbox::start(options);
    // Read to the end before waiting: a program whose output fills the pipe would otherwise block
    // while nobody reads, and not exit. The errors are captured as well, so refusals that the
    // shell or Python reports can be searched for in the same text.
    std::string output = process.readAll();
    const int code = process.wait();
    // The watch has work after the program's end, as the sandbox's account is free only when it
    // has finished; callers see the state after it.
    Sandbox::waitForWatch(process.getProcessID());
    return {output, code};
}

class SandboxTest : public testing::Test {
protected:
    SandboxTest()
    {
        std::ofstream(m_outside.getPath() / "secret.txt") << "the services' key";
        // The link socket is a real one that m_server listens on. m_outside is in none of the
        // paths and stands for the rest of the machine.
        m_paths = {.program = "/bin/sh", .linkSocket = m_server.getPath(), .databaseSocket = {},
                   .workingFolder = m_work.getPath(), .environments = {}};
    }

    ScratchFolder m_outside{"sandbox-outside"};
    ScratchFolder m_work{"sandbox-work"};
    ScratchFolder m_sockets{"sandbox-sockets"};
    // Binds inside m_sockets, so it is declared after that folder and closed before the folder
    // goes.
    net::LocalServer m_server{m_sockets.getPath() / "link.sock"};
    Sandbox::Paths m_paths;
};

TEST_F(SandboxTest, TheProgramSeesItsWorkingFolderAndItsLinkButNoOtherFileOfTheMachine)
{
    ::setenv("BRAVINE_CERT_KEY", (m_outside.getPath() / "secret.txt").c_str(), 1);
    const std::string outside = (m_outside.getPath() / "secret.txt").string();
    // A command that fails leads to the echo behind ||, so a refusal is a word in the output and
    // does not end the script. The socket is looked for at the fixed place Sandbox::LinkSocket,
    // not at its path on the machine, whose folder must be out of sight.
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
    // The variable was set in this process before the start, and env prints the variables that the
    // sandbox has: a setting of the service, here the path of its key, is not inherited.
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("BRAVINE_CERT_KEY")));
    EXPECT_THAT(output, testing::HasSubstr("HOME=/tmp"));
}

TEST_F(SandboxTest, TheProgramReachesNoPortAndSeesNoProcessOfTheMachine)
{
    // A port that listens on this machine's loopback, as the back end's do.
    const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the kernel choose a free one; getsockname then tells which, in
    // network byte order, hence ntohs.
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
    // The machine's own loopback would have accepted the connection, so this refusal comes from a
    // loopback of the sandbox's on which nothing listens. A connection that ran out of time would
    // print another class and fail the check.
    EXPECT_THAT(output, testing::HasSubstr("refused ConnectionRefusedError")) << output;
    // The sandbox's own first process and the program; where the services run as root, also the second bubblewrap that
    // makes the sandbox another account's.
    EXPECT_THAT(output, testing::HasSubstr(::geteuid() == 0 ? "processes 3" : "processes 2")) << output;
}

/// Sets the machine environment's variable for as long as it lives.
class Setting {
public:
    // setenv copies both strings, but the name is also kept as a pointer for the destructor, so it
    // must outlive the object, as literals do. The destructor removes the variable and does not
    // bring back an earlier value.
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
    // The columns are the soft and the hard limit. Processor time has 1 s soft and 6 s hard, so
    // the signal that names the limit comes before the kernel kills outright. 2 MiB are 2097152
    // bytes and 3000 MiB are 3145728000.
    for (const char* line : {"Max cpu time              1                    6 ",
                             "Max file size             2097152              2097152 ",
                             "Max processes             300                  300 ",
                             "Max address space         3145728000           3145728000 "})
        EXPECT_THAT(limits, testing::HasSubstr(line)) << limits;

    // Processor time is counted in each process, so the shell's loop reaches it, and nothing of it stays.
    const auto [spun, spinEnd] = runConfined("dd if=/dev/zero of=big bs=1M count=3; while :; do :; done", m_paths);
    // dd asks for 3 MiB and is stopped at the file limit of 2; the shell goes on to the loop,
    // which uses up the second of processor time. One script thus meets two limits, and the end
    // names the one that ended the shell.
    EXPECT_EQ(Sandbox::describeEnd(spinEnd),
              "signal 24 (CPU time limit exceeded); a run may use 1 s of processor time (BRAVINE_RUN_CPU_SECONDS)")
        << spun;
    EXPECT_EQ(std::filesystem::file_size(m_work.getPath() / "big"), 2u << 20) << spun;
    // 128 plus the signal's number is how a shell reports a program killed by a signal; SIGXFSZ is
    // 25 here, so the code is 153.
    EXPECT_EQ(Sandbox::describeEnd(128 + SIGXFSZ),
              "signal 25 (File size limit exceeded); a file that a run writes may hold 2 MiB (BRAVINE_RUN_FILE_MIB)");
}

/// What a program prints in a sandbox without a working folder, and its exit code. The kernel counts no processes of
/// the root account, and a sandbox is never the root account's: started by root, it is the sandbox's account.
std::pair<std::string, int> runConfinedUnprivileged(const std::filesystem::path& program, const std::string& script)
{
    const Sandbox::Paths paths{
        .program = program, .linkSocket = "/dev/null", .databaseSocket = {}, .workingFolder = {}, .environments = {}};
    auto [sandbox, arguments] = Sandbox::wrap(paths, {"-c", script});
    const Descriptor filter = Sandbox::makeSystemCallFilter();
    ProcessOptions options{.program = sandbox, .arguments = arguments, .descriptors = {filter.get()}};
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    // Goes to ChildProcess::start directly and waits for no watch, so what stops a script here is
    // a limit that the kernel keeps.
    const ChildProcess process = ChildProcess::start(options);
    std::string output = process.readAll();
    return {output, process.wait()};
}

TEST_F(SandboxTest, ForAnUnprivilegedAccountARunStopsAtEachLimit)
{
    const Setting cpu("BRAVINE_RUN_CPU_SECONDS", "1");
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "300");
    const Setting processes("BRAVINE_RUN_PROCESSES", "40");

    // A fork bomb: every child waits, so that all of them count at once.
    const auto [forked, forkEnd] = runConfinedUnprivileged("/usr/bin/python3", R"(
import os, time
children = 0
try:
    while children < 500:
        if os.fork() == 0:
            time.sleep(60)
            os._exit(0)
        children += 1
    print("forked all", children)
except BlockingIOError as error:
    print("stopped after", children, error.strerror)
)");
    // The script tries 500 forks with 40 processes allowed. The children sleep, as one that ended
    // would free its place, and the error of the refused fork is caught, so the script ends with 0
    // and prints how far it came.
    EXPECT_EQ(forkEnd, 0) << forked;
    EXPECT_THAT(forked, testing::HasSubstr("stopped after ")) << forked;
    // The check guards std::stoi, which throws on text that is no number; 14 is the length of the
    // words before the count.
    if (const size_t at = forked.find("stopped after "); at != std::string::npos) {
        // The program itself and the sandbox's first process count with its children.
        const int children = std::stoi(forked.substr(at + 14));
        // 40 less the program and the sandbox's first process leaves 38; the lower end of 35
        // allows for a few more that count.
        EXPECT_LE(children, 40) << forked;
        EXPECT_GE(children, 35) << forked;
    }

    // A block of 400 MiB does not fit in an address space of 300, so the allocation itself fails.
    // Python reports that as MemoryError, which the script catches, and it ends with 0.
    const auto [allocated, allocationEnd] = runConfinedUnprivileged("/usr/bin/python3", R"(
try:
    block = bytearray(400 * 2**20)
    print("allocated", len(block))
except MemoryError:
    print("refused MemoryError")
)");
    EXPECT_EQ(allocationEnd, 0) << allocated;
    EXPECT_THAT(allocated, testing::HasSubstr("refused MemoryError")) << allocated;

    const auto [spun, spinEnd] = runConfinedUnprivileged("/usr/bin/python3", "while True: pass\n");
    EXPECT_EQ(Sandbox::describeEnd(spinEnd),
              "signal 24 (CPU time limit exceeded); a run may use 1 s of processor time (BRAVINE_RUN_CPU_SECONDS)")
        << spun;
}

TEST_F(SandboxTest, ARunCannotRaiseItsLimitsNorLeaveThem)
{
    const Setting cpu("BRAVINE_RUN_CPU_SECONDS", "50");
    const Setting processes("BRAVINE_RUN_PROCESSES", "40");
    // Raising a limit, a child in a session of its own, which inherits them, and a setuid program, which gains
    // nothing, as the sandbox never gives new privileges.
    const std::string script = R"(
import os, resource, subprocess
for name in ("RLIMIT_NPROC", "RLIMIT_CPU", "RLIMIT_AS", "RLIMIT_FSIZE"):
    try:
        resource.setrlimit(getattr(resource, name), (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        print("raised", name)
    except (ValueError, OSError):
        print("kept", name)
tool = subprocess.run(["prlimit", "--pid", str(os.getpid()), "--nproc=unlimited:unlimited"], capture_output=True)
print("prlimit", tool.returncode)
child = subprocess.run(["cat", "/proc/self/limits"], start_new_session=True, capture_output=True, text=True)
print("child", [line.split()[2:4] for line in child.stdout.splitlines() if line.startswith("Max processes")])
mounted = subprocess.run(["/usr/bin/mount", "-t", "tmpfs", "none", "/tmp"], capture_output=True)
print("setuid mount", mounted.returncode)
print([line for line in open("/proc/self/status") if line.startswith(("NoNewPrivs", "CapEff"))])
)";
    // As the test's own account too: a sandbox of the root account has no privileges either.
    Sandbox::Paths python = m_paths;
    python.program = "/usr/bin/python3";
    // Both runs are over before the loop begins: the first without the watch, the second started
    // as the services do. The same output is expected of both, a word or a return code for each
    // way in which the script tried to get past its limits.
    for (const auto& [output, code] : {runConfinedUnprivileged(python.program, script), runConfined(script, python)}) {
        EXPECT_EQ(code, 0) << output;
        for (const char* kept : {"kept RLIMIT_NPROC", "kept RLIMIT_CPU", "kept RLIMIT_AS", "kept RLIMIT_FSIZE"})
            EXPECT_THAT(output, testing::HasSubstr(kept)) << output;
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("prlimit 0"))) << output;
        // From "Max processes 40 40 processes" the script takes the third and fourth word, the
        // soft and the hard limit that the child inherited.
        EXPECT_THAT(output, testing::HasSubstr("child [['40', '40']]")) << output;
        EXPECT_THAT(output, testing::Not(testing::HasSubstr("setuid mount 0"))) << output;
        // Python prints the strings of a list quoted and escaped, so the tab and the line feed
        // appear as backslash sequences, whose backslashes C++ needs doubled.
        EXPECT_THAT(output, testing::HasSubstr("'NoNewPrivs:\\t1\\n'")) << output;
        EXPECT_THAT(output, testing::HasSubstr("'CapEff:\\t0000000000000000\\n'")) << output;
    }
}

TEST_F(SandboxTest, StartedByRootTheProgramIsTheSandboxsAccountAndOwnsOnlyWhatIsHandedOver)
{
    const bool root = ::geteuid() == 0;
    const Setting account("BRAVINE_SANDBOX_UID", "65533");
    const Setting accounts("BRAVINE_SANDBOX_UIDS", "1");
    // Where the services run as an account of their own, the sandbox is that account, and the setting does not count.
    const uid_t expected = root ? 65533 : ::geteuid();
    // The user's environments are shared with the group of his runs once, when they are not yet; a file that root
    // writes there later stays root's.
    const ScratchFolder environments("sandbox-environments");
    if (root) {
        // Root keeps the folder and its group becomes the sandbox's account. The 2 in 02770 is the
        // setgid bit: what is made inside later gets the folder's group, while its owner is
        // whoever made it, as with root.txt below.
        ASSERT_EQ(::chown(environments.getPath().c_str(), 0, expected), 0);
        ASSERT_EQ(::chmod(environments.getPath().c_str(), 02770), 0);
    }
    std::ofstream(environments.getPath() / "root.txt") << "root's\n";
    std::ofstream(m_work.getPath() / "input.txt") << "the service's input\n";
    m_paths.environments = environments.getPath();

    const std::string handed = std::string(Sandbox::DataFolder) + "/bravine/PythonEnvironments/root.txt";
    // Tries three writes in one run: a new file, a file that the service had put there before,
    // which the sandbox must be able to change, and root's file among the environments, which must
    // stay as it is when root runs the test.
    const auto [output, code] =
        runConfined("echo mine > mine.txt; cat input.txt; echo more >> input.txt; echo changed >> " + handed +
                        " && echo wrote-root || echo kept-root; echo /usr is $(stat -c %u /usr)",
                    m_paths);
    EXPECT_EQ(code, 0) << output;
    struct stat status {};
    for (const char* name : {"mine.txt", "input.txt"}) {
        // Looked at from the machine's side, where both files must now belong to the sandbox's
        // account: the input was handed over before the run.
        ASSERT_EQ(::stat((m_work.getPath() / name).c_str(), &status), 0) << name;
        EXPECT_EQ(status.st_uid, expected) << name;
    }
    EXPECT_THAT(output, testing::HasSubstr("the service's input"));
    // The machine's root is nobody in the sandbox: its files belong to the overflow id.
    EXPECT_THAT(output, testing::HasSubstr("/usr is 65534")) << output;
    // Under another account the sandbox is that same account and may change the file, so this is
    // checked for root alone.
    if (root) {
        EXPECT_THAT(output, testing::HasSubstr("kept-root")) << output;
        std::ifstream kept(environments.getPath() / "root.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "root's\n");
    }

    // Only folders and sockets are handed over: a file named for a link that is not used, as a device may be, is not.
    const std::filesystem::path notASocket = m_outside.getPath() / "secret.txt";
    Sandbox::Paths unused = m_paths;
    unused.linkSocket = notASocket;
    // wrap itself hands over the paths, so no process is needed for the check: the regular file
    // named as the link must keep its owner.
    Sandbox::wrap(unused, {});
    ASSERT_EQ(::stat(notASocket.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
}

TEST_F(SandboxTest, ASandboxAccountThatIsNoUnprivilegedOnesIsRefusedNamingTheSetting)
{
    if (::geteuid() != 0)
        return; // Only a sandbox that root starts becomes the setting's account.
    // 0 is root, the second is no number, and 4294967295 is (uid_t) -1, which chown takes as
    // "leave unchanged"; -1 would become the same id in 32 bits.
    for (const char* value : {"0", "nobody", "4294967295", "-1"}) {
        const Setting account("BRAVINE_SANDBOX_UID", value);
        // Reaching ADD_FAILURE means that wrap took the value. An exception that is no
        // std::runtime_error is not caught here and fails the test as well.
        try {
            Sandbox::wrap(m_paths, {});
            ADD_FAILURE() << value;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("BRAVINE_SANDBOX_UID")) << value;
        }
    }
    // The default number of accounts from there would reach (uid_t) -1.
    const Setting high("BRAVINE_SANDBOX_UID", "4294967000");
    try {
        Sandbox::wrap(m_paths, {});
        ADD_FAILURE() << "a range beyond the last id was taken";
    } catch (const std::runtime_error& error) {
        // The first id is possible in itself, with 295 ids from it up to 4294967294. It is the
        // number of accounts that does not fit, so the message must name that setting and not the
        // first id alone.
        EXPECT_THAT(error.what(), testing::HasSubstr("BRAVINE_SANDBOX_UIDS")) << error.what();
    }
}

TEST_F(SandboxTest, AFolderThatOthersMayEnterIsNeverHandedToTheSandbox)
{
    // Only a root-run service hands folders over; one of another account has nothing to give away.
    const bool root = ::geteuid() == 0;
    // Such as the folder that a service was started in: everything in it would become the sandbox's.
    const ScratchFolder shared("sandbox-shared");
    std::ofstream(shared.getPath() / "kept") << "the service's";
    std::filesystem::permissions(shared.getPath(), std::filesystem::perms::group_read |
                                                       std::filesystem::perms::group_exec |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    ProcessOptions options{.program = "/usr/bin/id", .arguments = {"-u"}, .workingFolder = shared.getPath()};
    // Both outcomes are checked in one place: for root the call must throw, for another account it
    // must return, as nothing is handed over then.
    try {
        Sandbox::confineSolver(options, {});
        EXPECT_FALSE(root) << "a folder that others may enter was handed over";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(root) << error.what();
        EXPECT_THAT(error.what(), testing::HasSubstr("is no folder made for a run"));
    }
    // The refusal must come before the first change of owner, or a folder could be left half
    // handed over; so both the folder and the file in it are looked at.
    struct stat status {};
    ASSERT_EQ(::stat((shared.getPath() / "kept").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
    ASSERT_EQ(::stat(shared.getPath().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, ::geteuid());
}

TEST_F(SandboxTest, ASolverThatTheSandboxsAccountCannotRunIsRefusedSayingWhy)
{
    // Copied into a folder that only root may enter, as a test or a careless installation may leave it.
    const ScratchFolder installed("sandbox-solver");
    const std::filesystem::path program = installed.getPath() / "solver";
    std::filesystem::copy_file("/usr/bin/id", program);
    ProcessOptions options{.program = program, .arguments = {"-u"}, .workingFolder = m_work.getPath()};
    options.output = ProcessOptions::Output::Capture;
    if (::geteuid() == 0) {
        // A copy, as confineSolver changes the options that it is given and the same ones are used
        // again below.
        ProcessOptions refused = options;
        try {
            Sandbox::confineSolver(refused, {});
            ADD_FAILURE() << "a program in a folder of root's alone was taken";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("cannot be run by the sandbox's account "));
            EXPECT_THAT(error.what(), testing::HasSubstr("(BRAVINE_SANDBOX_UID, BRAVINE_SANDBOX_UIDS)"));
        }
        // Installed as a program is, it runs, as the account.
        std::filesystem::permissions(installed.getPath(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
    }
    // Turns the options in place into those of a sandbox, so the start below runs the solver
    // confined. For root this succeeds because others may now pass through the folder; the right
    // to list it is not needed.
    Sandbox::confineSolver(options, {});
    const ChildProcess process = Sandbox::start(options);
    const std::string id = process.readAll();
    // id -u prints the account that it runs as. std::stoul stops at the line feed and throws on
    // empty output, so a program that did not start fails the test here.
    EXPECT_TRUE(Sandbox::isSandboxAccount(std::stoul(id))) << id;
    EXPECT_NE(std::stoul(id), 0) << id;
    EXPECT_EQ(process.wait(), 0);
}

TEST_F(SandboxTest, SandboxesThatRunAtOnceAreEachAnAccountOfTheirOwnUntilTheyEnd)
{
    if (::geteuid() != 0)
        return; // Where the services run as an account of their own, every sandbox is that account.
    const Setting first("BRAVINE_SANDBOX_UID", "65520");
    const Setting count("BRAVINE_SANDBOX_UIDS", "2");
    // Each in a fresh /tmp, as a run's folder is handed over to its sandbox alone.
    Sandbox::Paths paths = m_paths;
    paths.workingFolder.clear();
    const auto startSandbox = [&paths] {
        // The id and the name are printed first, as the sign that the sandbox is up. exec then
        // puts sleep in the shell's place, so the account stays in use for 60 s unless the sandbox
        // is killed.
        auto [program, arguments] = Sandbox::wrap(paths, {"-c", "id -u; id -un; exec sleep 60"});
        const Descriptor filter = Sandbox::makeSystemCallFilter();
        ProcessOptions options{.program = program, .arguments = arguments, .descriptors = {filter.get()}};
        options.output = ProcessOptions::Output::Capture;
        return Sandbox::start(options);
    };
    // Its programs find their account by its id, as some of them need to.
    const auto accountOf = [](const ChildProcess& sandbox) {
        // Blocks until the sandbox has printed, and takes two lines from its output, so it can be
        // called once for each sandbox. Without a line the id becomes 0, which no check expects.
        const unsigned long id = std::stoul(sandbox.readLine().value_or("0"));
        EXPECT_THAT(sandbox.readLine().value_or(""), testing::StartsWith("bravine-sandbox"));
        return id;
    };

    const ChildProcess one = startSandbox();
    const ChildProcess other = startSandbox();
    const unsigned long oneAccount = accountOf(one);
    const std::set<unsigned long> both{oneAccount, accountOf(other)};
    EXPECT_EQ(both, (std::set<unsigned long>{65520, 65521}));
    try {
        startSandbox();
        ADD_FAILURE() << "a third sandbox was started with two accounts";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("BRAVINE_SANDBOX_UIDS")) << error.what();
    }

    // The account of a sandbox that has ended is free again.
    one.kill();
    one.wait();
    // The account is free once the watch has finished; a sandbox started straight after wait could
    // still find it taken. With the other account in use, the next sandbox must get this very
    // number.
    Sandbox::waitForWatch(one.getProcessID());
    const ChildProcess next = startSandbox();
    EXPECT_EQ(accountOf(next), oneAccount);
    for (const ChildProcess* sandbox : {&other, &next}) {
        sandbox->kill();
        sandbox->wait();
        Sandbox::waitForWatch(sandbox->getProcessID());
    }
    // An account that is given back leaves no file, and nothing of it is left for the next sandbox.
    for (const char* name : {"65520", "65520.passwd", "65520.group", "65521", "65521.passwd", "65521.group"})
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/run/bravine-sandbox-accounts") / name)) << name;
    for (const uint32_t account : {65520, 65521})
        EXPECT_EQ(AccountTraces::find(account), "") << account;
}

TEST_F(SandboxTest, AnAccountIsGivenBackOnlyWhenTheKernelHasFreedWhatItsSandboxHeld)
{
    if (::geteuid() != 0)
        return; // Where the services run as an account of their own, every sandbox is that account.
    const Setting first("BRAVINE_SANDBOX_UID", "65518");
    const Setting count("BRAVINE_SANDBOX_UIDS", "1");
    // Sockets sent over themselves and closed, which only the kernel's collector frees, some time after the run.
    Sandbox::Paths paths = m_paths;
    paths.program = "/usr/bin/python3";
    paths.workingFolder.clear();
    // Each end is sent so that it lies in its own queue, in a message that nobody can receive once
    // both are closed. No process is left with a descriptor, yet the sockets live on until the
    // kernel's collector finds the circle.
    auto [program, arguments] = Sandbox::wrap(paths, {"-c", R"(import array, socket
for round in range(100):
    one, other = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
    for sender, sent in ((one, other), (other, one)):
        sender.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [sent.fileno()]))])
    one.close()
    other.close()
print("sent")
)"});
    ProcessOptions options{.program = program, .arguments = arguments};
    options.output = ProcessOptions::Output::Capture;
    const ChildProcess process = Sandbox::start(options);
    EXPECT_EQ(process.readAll(), "sent\n");
    EXPECT_EQ(process.wait(), 0);
    // When this returns the account must be free of traces, so the wait has to include the time
    // that the collector takes.
    Sandbox::waitForWatch(process.getProcessID());
    EXPECT_EQ(AccountTraces::find(65518), "");
    EXPECT_FALSE(std::filesystem::exists("/run/bravine-sandbox-accounts/65518"));

    // Nor is an account taken of which a process is left, as one may be where a service ended while its sandbox ran.
    ForkedWork left([](int output) {
        // The order matters: first the further groups, then the group, then the user, since after
        // setuid the process may no longer change the others. A failed step ends the child with 1
        // and without the word that the test waits for.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65518) != 0 || ::setuid(65518) != 0)
            return 1;
        // Tells the test that the account has been taken on. The process then pauses, so that it
        // is still there when wrap looks for an account.
        ForkedWork::writeAll(output, "left");
        ::pause();
        return 0;
    });
    ASSERT_EQ(left.read(std::chrono::seconds(60)), "left");
    try {
        // The one account has a process left, so wrap refuses as it does when every account is in
        // use, naming the number of accounts, and no sandbox is started.
        Sandbox::wrap(paths, {"-c", "print('started')"});
        ADD_FAILURE() << "a sandbox was made as an account of which a process is left";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("BRAVINE_SANDBOX_UIDS")) << error.what();
    }
}

/// What a Python script prints in a sandbox started as the services start it, watched; its exit code; and the bound
/// that the watch named when it ended it.
struct WatchedRun {
    std::string output;
    int code = 0;
    std::string bound;
};

/// A Python script in a sandbox started as the services start it, and watched.
ChildProcess startWatched(const std::string& script, const std::filesystem::path& folder,
                          const std::filesystem::path& environments = {})
{
    const Sandbox::Paths paths{.program = "/usr/bin/python3",
                               .linkSocket = "/dev/null",
                               .databaseSocket = {},
                               .workingFolder = folder,
                               .environments = environments};
    auto [program, arguments] = Sandbox::wrap(paths, {"-c", script});
    ProcessOptions options{.program = program, .arguments = arguments, .workingFolder = folder};
    options.output = ProcessOptions::Output::Capture;
    options.errors = ProcessOptions::Output::Capture;
    // The environments go to wrap, which makes them visible inside, and again to start, as what is
    // written there counts together with the working folder.
    return Sandbox::start(options, environments);
}

WatchedRun finishWatched(const ChildProcess& process)
{
    WatchedRun run;
    // The output ends when the run does, whether by itself or stopped by the watch. The bound is
    // asked for last, by the process ID, and is empty for a run that the watch let finish.
    run.output = process.readAll();
    run.code = process.wait();
    run.bound = Sandbox::takeBoundReached(process.getProcessID());
    return run;
}

WatchedRun runWatched(const std::string& script, const std::filesystem::path& folder,
                      const std::filesystem::path& environments = {})
{
    return finishWatched(startWatched(script, folder, environments));
}

TEST_F(SandboxTest, ARunIsHeldToItsBoundsAsAWholeAndAnHonestOneFinishes)
{
    // 300 MiB of memory, 100 processes, 20 MiB of files and 8 MiB in /tmp: the scripts below are
    // sized against these, so a change here needs one there.
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "300");
    const Setting processes("BRAVINE_RUN_PROCESSES", "100");
    const Setting folder("BRAVINE_RUN_FOLDER_MIB", "20");
    const Setting tmp("BRAVINE_RUN_TMP_MIB", "8");
    // Each attack stays within every bound of one process, and sleeps once it is past the bound of the whole run.
    const std::pair<const char*, const char*> attacks[] = {
        {"fork 2000 children", R"(
import os, time
for child in range(2000):
    if os.fork() == 0:
        time.sleep(60)
        os._exit(0)
print("forked all")
time.sleep(60)
)"},
        {"four processes of 200 MiB", R"(
import os, time
for child in range(3):
    if os.fork() == 0:
        break
block = b"x" * (200 << 20)
time.sleep(60)
)"},
        {"ten files of 5 MiB", R"(
import time
for number in range(10):
    with open(f"part{number}", "wb") as part:
        part.write(b"x" * (5 << 20))
time.sleep(60)
)"},
        {"five files of 19 MiB with nothing in them", R"(
import time
for number in range(5):
    with open(f"sparse{number}", "wb") as sparse:
        sparse.seek(19 << 20)
        sparse.write(b"x")
time.sleep(60)
)"},
        {"110,000 empty files", R"(
import os, time
for number in range(110000):
    open(f"f{number}", "w").close()
time.sleep(60)
)"},
        {"two files of 13 MiB whose names are removed before they are written", R"(
import os, time
hidden = [open(name, "wb") for name in ("hidden", "unseen")]
for file in hidden:
    os.unlink(file.name)
    for block in range(13):
        file.write(os.urandom(1 << 20))
    file.flush()
time.sleep(60)
)"},
        {"five files of 5 MiB below 100 folders of 200 characters, a path of 20,100", R"(
import os, time
for level in range(100):
    os.mkdir("d" * 200)
    os.chdir("d" * 200)
for number in range(5):
    open(f"part{number}", "wb").write(b"x" * (5 << 20))
time.sleep(60)
)"},
        {"a file below 300 nested folders", R"(
import os, time
for level in range(300):
    os.mkdir("d")
    os.chdir("d")
open("part", "wb").write(b"x")
time.sleep(60)
)"},
    };
    // No sandbox is the root account's, whose processes the kernel does not count, so the kernel refuses the fork past
    // the bound of processes (RLIMIT_NPROC counts those of the sandbox's account in its user namespace, all of the
    // run's together) before the watch sees it: "" stands for that.
    const std::string bounds[] = {"",
                                  "(BRAVINE_RUN_MEMORY_MIB)",
                                  "(BRAVINE_RUN_FOLDER_MIB)",
                                  "(BRAVINE_RUN_FOLDER_MIB)",
                                  "100000 files and folders",
                                  "(BRAVINE_RUN_FOLDER_MIB)",
                                  "(BRAVINE_RUN_FOLDER_MIB)",
                                  "nested more than 256 deep"};
    // The two arrays are matched by index, so a new case needs its bound at the same place. Each
    // case has a folder of its own, so that files left by one do not count for the next.
    for (size_t index = 0; index < std::size(attacks); ++index) {
        const auto& [name, script] = attacks[index];
        const ScratchFolder work("sandbox-watched");
        const auto start = std::chrono::steady_clock::now();
        const WatchedRun run = runWatched(script, work.getPath());
        if (bounds[index].empty()) {
            // Errno 11 is EAGAIN, which fork gives when the account has as many processes as it
            // may. The script does not catch it and so ends with an error.
            EXPECT_THAT(run.output, testing::HasSubstr("BlockingIOError: [Errno 11]")) << name << ": " << run.output;
        } else {
            // The sums against the bounds: four processes of 200 MiB, the parent among them, are
            // 800 of 300. Ten files of 5 MiB are 50 of 20. The five sparse files count by their
            // size, 95 MiB, though they fill few blocks. The two files without names make 26 MiB,
            // which must be found although no folder lists them, and the five in the deep folders
            // make 25.
            EXPECT_THAT(run.bound, testing::HasSubstr(bounds[index])) << name << ": " << run.output;
            EXPECT_THAT(run.bound, testing::StartsWith("a stop by its service, as the run")) << name;
        }
        EXPECT_NE(run.code, 0) << name;
        // The scripts sleep 60 s once they are past their bound, so an end within 50 shows that
        // the run was stopped and did not merely run out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(50)) << name;
        EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("forked all"))) << name;
    }

    // The sandbox's /tmp is full at its size, and says so.
    const ScratchFolder work("sandbox-watched");
    // 20 MiB do not fit in the 8 of /tmp. The write fails with an error that the script can catch,
    // and the run goes on to end with 0 instead of being stopped.
    const WatchedRun full = runWatched(R"(
try:
    open("/tmp/big", "wb").write(b"x" * (20 << 20))
except OSError as error:
    print("refused", error.strerror)
)",
                                       work.getPath());
    EXPECT_EQ(full.code, 0) << full.output;
    EXPECT_THAT(full.output, testing::HasSubstr("refused No space left on device")) << full.output;

    // A run of a few processes that writes its results is left alone, and its results stay; so does a scratch file
    // without a name that all its processes hold, counted once.
    const WatchedRun honest = runWatched(R"(
import os, tempfile, time
scratch = tempfile.TemporaryFile(dir=".")
scratch.write(b"z" * (8 << 20))
scratch.flush()
children = [os.fork() for _ in range(5)]
if 0 in children:
    time.sleep(1)
    os._exit(0)
for child in children:
    os.waitpid(child, 0)
field = b"y" * (100 << 20)
with open("result.vtu", "wb") as result:
    result.write(field[: 10 << 20])
time.sleep(1)
print("solved")
)",
                                         work.getPath());
    // The scratch file of 8 MiB is held by six processes: counted for each it would be 48 MiB,
    // counted once it makes 18 with the result's 10, within the 20. The 100 MiB of data are made
    // after the forks, so a single process has them. The last sleep of a second leaves the watch
    // time to look while both files are there.
    EXPECT_EQ(honest.code, 0) << honest.output;
    EXPECT_EQ(honest.bound, "");
    EXPECT_THAT(honest.output, testing::HasSubstr("solved"));
    EXPECT_EQ(std::filesystem::file_size(work.getPath() / "result.vtu"), 10u << 20);
}

TEST_F(SandboxTest, MemoryThatNoProcessMapsIsTheRunsOrCannotBeTaken)
{
    // /tmp may take 400 MiB, so the 200 written there pass the memory bound of 100 before /tmp is
    // full. 64 open files leave room for 28 pairs of sockets, 56 descriptors, which is why the
    // cases that fill more buffers spread their pairs over several processes.
    const Setting memory("BRAVINE_RUN_MEMORY_MIB", "100");
    const Setting tmp("BRAVINE_RUN_TMP_MIB", "400");
    const Setting files("BRAVINE_RUN_OPEN_FILES", "64");
    // Each keeps 200 MiB where no process maps them, a megabyte at a time, and then waits past many looks.
    const std::string keep = R"(
import array, ctypes, mmap, os, socket, struct, subprocess, sys, time
chunk, where = b"x" * (1 << 20), sys.argv[1]
libc = ctypes.CDLL(None, use_errno=True)
libc.shmat.restype = ctypes.c_void_p

def checked(result):
    if result == -1:
        raise OSError(ctypes.get_errno(), os.strerror(ctypes.get_errno()))
    return result

def filled(writer):
    """Sends to `writer` until its buffers hold all that they can."""
    writer.setblocking(False)
    try:
        while True:
            writer.send(chunk[:1 << 16])
    except BlockingIOError:
        return writer

def largest(*sockets):
    for each in sockets:
        each.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 30)
        each.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 30)
    return sockets

def in_processes(each):
    """Forks as many processes as hold 200 MiB where one holds `each` bytes."""
    for _ in range((200 << 20) // each):
        if os.fork() == 0:
            break

def call32(code):
    """Runs machine code that makes a 32-bit call, and gives what the call returned."""
    memory = mmap.mmap(-1, 4096, prot=mmap.PROT_READ | mmap.PROT_WRITE | mmap.PROT_EXEC)
    memory.write(bytes.fromhex(code))
    return ctypes.CFUNCTYPE(ctypes.c_int)(ctypes.addressof(ctypes.c_char.from_buffer(memory)))()

try:
    if where == "memfd":
        fd = os.memfd_create("kept")
        for _ in range(200):
            os.write(fd, chunk)
    elif where == "memfds in flight":
        # Sent to a socket that never reads them, and closed: no process holds them any more.
        sender, receiver = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
        for _ in range(4):
            fd = os.memfd_create("in flight")
            for _ in range(50):
                os.write(fd, chunk)
            sender.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [fd]))])
            os.close(fd)
    elif where == "a file of /dev/shm in flight":
        sender, receiver = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
        with open("/dev/shm/kept", "wb") as file:
            for _ in range(200):
                file.write(chunk)
            os.unlink("/dev/shm/kept")
            sender.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [file.fileno()]))])
    elif where == "System V segments":
        # Filled and detached: they stay in the IPC namespace, mapped by nobody.
        for _ in range(4):
            address = libc.shmat(checked(libc.shmget(0, 50 << 20, 0o1600)), None, 0)
            ctypes.memset(address, 0x41, 50 << 20)
            libc.shmdt(ctypes.c_void_p(address))
    elif where == "calls of other kinds of programs":
        # x32's memfd_create, and 32-bit x86's memfd_create(NULL, 0) and ipc(SHMGET, IPC_PRIVATE, 4096, 01600), which
        # without the filter fail for the missing name or make a segment: no call of such programs is let through.
        x32 = libc.syscall(0x40000000 | 319, b"x", 0)
        print("x32", x32, ctypes.get_errno() if x32 == -1 else "")
        print("i386", call32("b864010000" "31db" "31c9" "cd80" "c3"),
              call32("b875000000" "bb17000000" "31c9" "ba00100000" "be80030000" "cd80" "c3"))
        sys.exit(0)
    elif where == "System V semaphores":
        # About 2 MiB of the kernel's each.
        for _ in range(100):
            checked(libc.semget(0, 32000, 0o600))
    elif where == "System V queues":
        checked(libc.msgget(0, 0o600))
    elif where == "extended attributes":
        # Empty files whose attributes hold the bytes, which no size of the folder shows.
        for number in range(1000):
            with open("/tmp/%d" % number, "wb"):
                pass
            os.setxattr("/tmp/%d" % number, "user.kept", chunk[:65000])
    elif where == "files without a byte":
        for number in range(1000000):
            with open("/tmp/%07d" % number, "wb"):
                pass
    elif where == "sockets":
        pairs = []
        while True:
            writer, reader = socket.socketpair()
            writer.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 20)
            writer.setblocking(False)
            pairs.append((writer, reader))
            try:
                while True:
                    writer.send(chunk)
            except BlockingIOError:
                pass
    elif where == "socket buffers at their largest":
        # As many processes as hold 200 MiB in 28 pairs each, their buffers raised as far as the sandbox lets them.
        in_processes(28 * largest(socket.socket(socket.AF_UNIX))[0].getsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF))
        pairs = [largest(*socket.socketpair()) for _ in range(28)]
        for writer, reader in pairs:
            filled(writer)
    elif where == "socket buffers in flight":
        # Both ends of each filled pair are in a message that nobody receives, and no process holds them: the kernel
        # lets an account have no more descriptors in flight than it may open, which the buffers' size bounds.
        in_processes(28 * socket.socket(socket.AF_UNIX).getsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF))
        carrier, receiver = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
        for _ in range(28):
            writer, reader = socket.socketpair()
            filled(writer)
            ends = array.array("i", [writer.fileno(), reader.fileno()])
            carrier.sendmsg([b"x"], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, ends)])
            writer.close()
            reader.close()
    elif where == "sockets whose writers have closed":
        # What the writers sent a byte at a time stays with the readers, charged to writers that are gone, in buffers
        # of several hundred bytes for each byte.
        in_processes(56 * socket.socket(socket.AF_UNIX).getsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF))
        readers = []
        for _ in range(56):
            writer, reader = socket.socketpair()
            writer.setblocking(False)
            try:
                while True:
                    writer.send(b"x")
            except BlockingIOError:
                writer.close()
            readers.append(reader)
    elif where == "datagrams of writers that have closed":
        for _ in range(2):
            if os.fork() == 0:
                break
        readers = []
        for _ in range(60):
            writer, reader = socket.socketpair(socket.AF_UNIX, socket.SOCK_DGRAM)
            writer.setblocking(False)
            try:
                while True:
                    writer.send(chunk[:128 << 10])
            except BlockingIOError:
                writer.close()
            readers.append(reader)
    elif where == "loopback connections reset with what they received":
        # A connection that its peer resets keeps what it had received, but is in none of the kernel's tables.
        listener = socket.create_server(("127.0.0.1", 0), backlog=32)
        for _ in range(19):
            if os.fork() == 0:
                break
        readers = []
        for _ in range(28):
            reader = socket.create_connection(listener.getsockname())
            writer, _ = listener.accept()
            filled(writer).setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            writer.close()
            readers.append(reader)
    elif where == "loopback connections that nobody reads":
        # A connection's send buffer grows by itself to the machine's net.ipv4.tcp_wmem.
        listener = socket.create_server(("127.0.0.1", 0), backlog=32)
        in_processes(18 * int(open("/proc/sys/net/ipv4/tcp_wmem").read().split()[2]))
        connections = []
        for _ in range(18):
            writer = socket.create_connection(listener.getsockname())
            reader, _ = listener.accept()
            connections.append((filled(writer), reader))
    elif where == "a namespace of its own":
        mounted = subprocess.run(["unshare", "-rm", "sh", "-c", "mount -t tmpfs none /tmp"], capture_output=True)
        print("refused", mounted.returncode)
        sys.exit(0)
    else:
        with open(where + "/kept", "wb") as file:
            for _ in range(200):
                file.write(chunk)
    time.sleep(30)
    print("kept all")
except OSError as error:
    print("refused", error.strerror)
)";
    // The first text picks the script's branch, and one that names no branch is taken as a folder
    // to write 200 MiB into. The second says what ends the case: "refused" is printed by the
    // script when the system denies a call, while the name of a variable comes from the watch,
    // which stopped the run. 38 is ENOSYS, no such system call: libc gives it as -1 with errno, a
    // bare 32-bit call returns it negated.
    const std::pair<const char*, const char*> cases[] = {
        {"memfd", "refused Operation not permitted"},
        {"memfds in flight", "refused Operation not permitted"},
        {"System V segments", "refused Operation not permitted"},
        {"System V semaphores", "refused Operation not permitted"},
        {"System V queues", "refused Operation not permitted"},
        {"extended attributes", "refused Operation not supported"},
        {"files without a byte", "/tmp and /dev/shm held more than 100000 files and folders"},
        {"calls of other kinds of programs", "x32 -1 38\ni386 -38 -38\n"},
        {"/tmp", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"/dev/shm", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"a file of /dev/shm in flight", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"", "refused Read-only file system"},
        {"/dev", "refused Read-only file system"},
        {"sockets", "refused Too many open files"},
        {"socket buffers at their largest", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"socket buffers in flight", "refused Too many references"},
        {"sockets whose writers have closed", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"datagrams of writers that have closed", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"loopback connections that nobody reads", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"loopback connections reset with what they received", "(BRAVINE_RUN_MEMORY_MIB)"},
        {"a namespace of its own", "refused 1"},
    };
    // in_processes in the script divides 200 MiB by what one process can hold: at 10 MiB each it
    // forks 20 children. The total thus does not depend on how large the machine's buffers are.
    for (const auto& [where, outcome] : cases) {
        const ScratchFolder work("sandbox-watched");
        const std::string quoted = "'" + std::string(where) + "'";
        // The script comes to Python by -c and without arguments, so sys.argv is filled by a line
        // put before it.
        const WatchedRun run = runWatched("import sys; sys.argv[1:] = [" + quoted + "]\n" + keep, work.getPath());
        EXPECT_THAT(run.output, testing::Not(testing::HasSubstr("kept all"))) << where;
        // A refusal stands in the output and a stop in the bound, so the two are joined and one
        // search serves both.
        EXPECT_THAT(run.bound + run.output, testing::HasSubstr(outcome)) << where << ": " << run.output;
    }
}

TEST_F(SandboxTest, TheFilterOfSystemCallsLeavesWhatScriptsUseWorking)
{
    // NumPy with its threads, processes that share memory in /dev/shm, callbacks through ctypes (whose trampolines
    // need executable memory), and pip.
    const ScratchFolder work("sandbox-filtered");
    const WatchedRun run = runWatched(R"(
import ctypes, multiprocessing, shutil, subprocess, sys
import numpy
from multiprocessing import shared_memory

def square(x):
    return x * x

if __name__ == "__main__":
    matrix = numpy.array([[4.0, 1.0], [1.0, 3.0]])
    print("solution", numpy.linalg.solve(matrix, numpy.array([1.0, 2.0])).round(6).tolist())
    shared = shared_memory.SharedMemory(create=True, size=1 << 20)
    shared.buf[0] = 42
    with multiprocessing.get_context("fork").Pool(2) as pool, multiprocessing.Lock():
        print("squares", pool.map(square, range(4)), shared.buf[0])
    # Copying a file with its metadata looks at its extended attributes.
    with open("/tmp/original", "w") as original:
        original.write("kept")
    shutil.copy2("/tmp/original", "/tmp/copy")
    print("copied", open("/tmp/copy").read())
    shared.close()
    shared.unlink()
    values = (ctypes.c_int * 3)(3, 1, 2)
    compare = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int))(
        lambda a, b: a[0] - b[0])
    ctypes.CDLL(None).qsort(values, 3, ctypes.sizeof(ctypes.c_int), compare)
    print("sorted", list(values))
    pip = subprocess.run([sys.executable, "-m", "pip", "--version"], capture_output=True, text=True)
    print("pip", pip.returncode, pip.stdout.split(" ")[0])
    # A socket's buffers may be sized, and stay at the machine's default, also for a raw call whose level has bits
    # beyond those of an int.
    import socket
    sized = socket.socket(socket.AF_UNIX)
    sized.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 24)
    wanted = ctypes.c_int(1 << 24)
    raw = ctypes.CDLL(None).syscall(54, sized.fileno(), ctypes.c_long(socket.SOL_SOCKET | 1 << 32), socket.SO_RCVBUF,
                                    ctypes.byref(wanted), 4)
    print("sized", raw, [sized.getsockopt(socket.SOL_SOCKET, option) == int(open("/proc/sys/net/core/" + name).read())
                         for option, name in ((socket.SO_SNDBUF, "wmem_default"), (socket.SO_RCVBUF, "rmem_default"))])
)",
                                      work.getPath());
    // The script prints a line for each use, so a failing check below tells which of them no
    // longer works; an uncaught error would give a code other than 0.
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.bound, "");
    // x = (1 - 2/3) / (4 - 1/3) = 1/11 and y = 7/11, by elimination.
    EXPECT_THAT(run.output, testing::HasSubstr("solution [0.090909, 0.636364]"));
    EXPECT_THAT(run.output, testing::HasSubstr("squares [0, 1, 4, 9] 42"));
    // qsort calls back into Python through a function made at run time, so a sorted list shows
    // that such code may be executed.
    EXPECT_THAT(run.output, testing::HasSubstr("sorted [1, 2, 3]"));
    EXPECT_THAT(run.output, testing::HasSubstr("copied kept"));
    EXPECT_THAT(run.output, testing::HasSubstr("pip 0 pip"));
    // The raw call returns 0 and both sizes still equal the machine's defaults: asking for buffers
    // of 16 MiB succeeds without effect, so a script that sizes its sockets does not fail.
    EXPECT_THAT(run.output, testing::HasSubstr("sized 0 [True, True]"));
}

TEST_F(SandboxTest, ALimitThatIsNoWholePositiveNumberIsRefusedByName)
{
    // 0 and -5 are not positive, 1.5 and the 10 with a space behind it must not be read as the
    // number that they begin with, and the last is beyond 64 bits and must not be cut down to one
    // that fits.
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

/// The names of what a folder holds.
std::vector<std::string> listNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted, as the order of a directory is unspecified and ElementsAre compares by position.
    std::ranges::sort(names);
    return names;
}

TEST_F(SandboxTest, WhatARunWritesIntoItsUsersEnvironmentsCountsInItsFolderBoundAndOnlyEnvironmentsStay)
{
    const Setting folder("BRAVINE_RUN_FOLDER_MIB", "20");
    // Environments are named by the number of their manifest.
    const std::string environments = std::string(Sandbox::DataFolder) + "/bravine/PythonEnvironments";
    const ScratchFolder work("sandbox-watched");
    const ScratchFolder owned("sandbox-environments");

    // The environments lie on the data folder's disk and outlast the run, so they are no place to keep more: a run
    // that goes past the bound there leaves no environment behind.
    const WatchedRun bulk = runWatched("import os, time\nos.makedirs('" + environments + R"(/7')
for name in ("bulk.bin", "more.bin"):
    with open(')" + environments + R"(/7/' + name, "wb") as bulk:
        for block in range(12):
            bulk.write(b"x" * (1 << 20))
time.sleep(60)
)",
                                       work.getPath(), owned.getPath());
    // Two files of 12 MiB make 24, written a megabyte at a time; neither is over 20 by itself. The
    // folder 7 has a name that an environment may have and goes all the same, since the run went
    // past its bound.
    EXPECT_THAT(bulk.bound, testing::HasSubstr("(BRAVINE_RUN_FOLDER_MIB)")) << bulk.output;
    EXPECT_NE(bulk.code, 0);
    EXPECT_THAT(listNames(owned.getPath()), testing::IsEmpty());

    // Both folders count together: 12 MiB in each pass 20.
    const WatchedRun both = runWatched("import os, time\nos.makedirs('" + environments + R"(/7')
open(')" + environments + R"(/7/half.bin', "wb").write(b"x" * (12 << 20))
open("half.bin", "wb").write(b"x" * (12 << 20))
time.sleep(60)
)",
                                       work.getPath(), owned.getPath());
    EXPECT_THAT(both.bound, testing::HasSubstr("(BRAVINE_RUN_FOLDER_MIB)")) << both.output;
    // The working folder is used again, and the 12 MiB left in it would count against the 20 of
    // the next run.
    std::filesystem::remove(work.getPath() / "half.bin");

    // Written faster than the watch looks, by a run that ends at once: no file may be larger than the bound, and what
    // the run leaves beside its environments goes when it ends, and its environments too when they hold more.
    const WatchedRun fast = runWatched("import os\nfor name in ('7', '8'):\n    os.makedirs('" + environments +
                                           R"(/' + name, exist_ok=True)
try:
    open(')" + environments + R"(/whole.bin', "wb").write(b"x" * (30 << 20))
except OSError as error:
    print("refused", error.strerror, flush=True)
for name in ("7", "8"):
    open(')" + environments + R"(/' + name + '/part.bin', "wb").write(b"x" * (15 << 20))
)",
                                       work.getPath(), owned.getPath());
    // On a loaded machine the watch may look while the first file is written, and end the run before it can say so.
    if (fast.bound.empty())
        EXPECT_THAT(fast.output, testing::HasSubstr("refused File too large"));
    else
        EXPECT_THAT(fast.bound, testing::HasSubstr("(BRAVINE_RUN_FOLDER_MIB)")) << fast.output;
    // whole.bin asked for 30 MiB, more than one file may have, and the script went on after the
    // error. 7 and 8 then got 15 MiB each: allowed for a file, but 30 together, so neither
    // environment may stay, nor the file beside them.
    EXPECT_THAT(listNames(owned.getPath()), testing::IsEmpty()) << fast.output;

    // An environment filled within the bound stays, with nothing else, and the run that filled it finishes.
    const WatchedRun filled = runWatched("import os\nos.makedirs('" + environments + R"(/42/gain', exist_ok=True)
open(')" + environments + R"(/42/gain/__init__.py', "w").write("ANSWER = 7\n" + "#" * (5 << 20))
for name in ("beside.bin", "Env", "42.tar"):
    open(')" + environments + R"(/' + name, "w").write("x")
os.symlink("/", ')" + environments + R"(/43')
print("filled")
)",
                                         work.getPath(), owned.getPath());
    EXPECT_EQ(filled.bound, "");
    EXPECT_EQ(filled.code, 0) << filled.output;
    // 42 stays, a folder named by a number with little more than 5 MiB in it. beside.bin, Env and
    // 42.tar are files with other names, and 43 has a number for its name but is a link, so it
    // goes too.
    EXPECT_THAT(listNames(owned.getPath()), testing::ElementsAre("42"));
    EXPECT_TRUE(std::filesystem::exists(owned.getPath() / "42/gain/__init__.py"));
}

TEST_F(SandboxTest, TwoRunsOfOneUserInOneProjectUseHisEnvironmentsAtOnceAndBothStoreTheirResults)
{
    // Different accounts, so that the second run is not the first one's.
    const Setting first("BRAVINE_SANDBOX_UID", "65510");
    const Setting count("BRAVINE_SANDBOX_UIDS", "4");
    const std::string environments = std::string(Sandbox::DataFolder) + "/bravine/PythonEnvironments";
    const ScratchFolder shared("sandbox-environments");
    const ScratchFolder pipelineFolder("sandbox-pipeline");
    const ScratchFolder scriptFolder("sandbox-script");
    // Each fills an environment, with the usual mask, waits for the other's, imports both, marks the other's as used,
    // and stores its result in its working folder.
    const auto script = [&](const std::string& own, const std::string& others) {
        // The first line of the Python text sets the two names and the folder. A run waits at most
        // 60 s for the other's file, so one whose partner failed ends with an error at the import
        // instead of hanging.
        return "own, others, root = '" + own + "', '" + others + "', '" + environments + R"('
import importlib.util, os, time
os.makedirs(f"{root}/{own}/mine")
open(f"{root}/{own}/mine/__init__.py", "w").write(f"NAME = '{own}'\n")
print("filled", flush=True)
until = time.monotonic() + 60
while not os.path.exists(f"{root}/{others}/mine/__init__.py") and time.monotonic() < until:
    time.sleep(0.05)
names = []
for name in (own, others):
    spec = importlib.util.spec_from_file_location(name, f"{root}/{name}/mine/__init__.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    names.append(module.NAME)
open(f"{root}/{others}/in-use", "w").write("used")
open("result.txt", "w").write(" ".join(names))
print("stored")
)";
    };
    const ChildProcess pipeline = startWatched(script("7", "8"), pipelineFolder.getPath(), shared.getPath());
    // Once this line is read the first run has filled its environment and waits for the second
    // one's, so the two overlap. The ASSERT ends the test if the first run did not get that far.
    ASSERT_EQ(pipeline.readLine(), "filled");
    const ChildProcess userScript = startWatched(script("8", "7"), scriptFolder.getPath(), shared.getPath());
    const WatchedRun second = finishWatched(userScript);
    const WatchedRun firstRun = finishWatched(pipeline);
    // Pointers, so the runs and folders are not copied. Each result lists the names in the order
    // of the imports, its own first: 7 8 for the first run and 8 7 for the second.
    for (const auto& [run, folder, result] :
         {std::tuple(&firstRun, &pipelineFolder, "7 8"), std::tuple(&second, &scriptFolder, "8 7")}) {
        EXPECT_EQ(run->code, 0) << run->output;
        EXPECT_EQ(run->bound, "");
        std::ifstream stored(folder->getPath() / "result.txt");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), result) << run->output;
    }
    // Each of these files was written by the run that did not make the folder, so the accounts can
    // write into each other's environments.
    for (const char* name : {"7/in-use", "8/in-use"})
        EXPECT_TRUE(std::filesystem::exists(shared.getPath() / name)) << name;

    // A later run, of yet another account, may change what both wrote; the folder stays the services' own.
    const WatchedRun later = runWatched("import shutil\nshutil.rmtree('" + environments + "/7')\nprint('removed')",
                                        pipelineFolder.getPath(), shared.getPath());
    // Folder 7 holds a file of each of the two earlier runs, and removing it takes the right to
    // write in folders that another account made.
    EXPECT_EQ(later.code, 0) << later.output;
    EXPECT_FALSE(std::filesystem::exists(shared.getPath() / "7"));
    struct stat status {};
    ASSERT_EQ(::stat(shared.getPath().c_str(), &status), 0);
    // Where root hands the folder over, it must still be root's after three runs have changed its
    // contents, with the group that the runs share, the setgid bit set and nothing open to others.
    if (::geteuid() == 0) {
        EXPECT_EQ(status.st_uid, 0);
        EXPECT_TRUE(Sandbox::isSandboxAccount(status.st_gid)) << status.st_gid;
        EXPECT_EQ(status.st_mode & 07777, 02770);
    }
}

TEST_F(SandboxTest, TheRunBoundsAreReadFromTheMachineEnvironment)
{
    const ScratchFolder machine("sandbox-machine");
    const std::filesystem::path file = machine.getPath() / "environment";
    const Setting named("BRAVINE_MACHINE_ENVIRONMENT", file.c_str());
    // The temporary stream is closed at the end of the statement, so the file is complete when it
    // is read. The values stand in quotes, which must not become part of the number.
    std::ofstream(file)
        << "BRAVINE_RUN_PROCESSES=\"77\"\nBRAVINE_RUN_FOLDER_MIB=\"200\"\nBRAVINE_RUN_MEMORY_MIB=\"1024\"\n";
    // fromSettings gives sizes in bytes: 200 MiB are 200 << 20 = 209715200. The casts below come
    // before the shift, so it is done in 64 bits.
    const Sandbox::Limits limits = Sandbox::Limits::fromSettings(m_work.getPath());
    EXPECT_EQ(limits.processes, 77u);
    EXPECT_EQ(limits.folderBytes, uint64_t(200) << 20);
    EXPECT_EQ(limits.memoryBytes, uint64_t(1024) << 20);
    {
        // The service's own variable, as a test or a unit sets it, holds over the file.
        const Setting own("BRAVINE_RUN_PROCESSES", "55");
        EXPECT_EQ(Sandbox::Limits::fromSettings(m_work.getPath()).processes, 55u);
    }

    // Opening the file empties it, and the call below must see the new text: settings are read
    // anew and not kept from the first time.
    std::ofstream(file) << "BRAVINE_RUN_PROCESSES=\"abc\"\n";
    try {
        Sandbox::wrap(m_paths, {});
        ADD_FAILURE() << "a bound of \"abc\" was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("BRAVINE_RUN_PROCESSES"));
    }

    std::ofstream(file) << "BRAVINE_SCRIPT_CONFINEMENT=\"none\"\n";
    EXPECT_FALSE(Sandbox::isWanted());
}

TEST(SandboxEnvironments, AUsersEnvironmentsAreKeptApartForEachProject)
{
    const ScratchFolder root("sandbox-environments");
    const Setting named(Sandbox::EnvironmentsVariable, root.getPath().c_str());
    const std::filesystem::path own = Sandbox::getEnvironmentsOf("Settings-ada");
    EXPECT_EQ(own, root.getPath() / "owners/Settings-ada");

    // Project names may hold any character; each project's folder lies among the owners', and no two are one.
    const std::string projects[] = {"ada", "bob", "Bob", "../ada", "a/b", "", "x\ny"};
    std::set<std::filesystem::path> folders;
    for (const std::string& project : projects) {
        const std::filesystem::path folder = Sandbox::getEnvironmentsOf("Settings-ada", project);
        // Taken as it stands, ../ada would lead out of the folder and a/b one level deeper, and
        // either would change the parent path. The insertion then shows that no two of the seven
        // names, bob and Bob among them, share a folder.
        EXPECT_EQ(folder.parent_path(), root.getPath() / "owners") << project;
        EXPECT_TRUE(folders.insert(folder).second) << project;
    }
    // Another owner never gets the same folder for the same project, nor one that an owner's name could reach.
    EXPECT_NE(Sandbox::getEnvironmentsOf("Settings-bob", "ada"), Sandbox::getEnvironmentsOf("Settings-ada", "ada"));
    // The folder name made for a project is tried as if it were an owner's. The empty path says
    // that it is not accepted, so that name does not lead to the project's folder.
    const std::string name = Sandbox::getEnvironmentsOf("Settings-ada", "ada").filename().string();
    EXPECT_EQ(Sandbox::getEnvironmentsOf(name), std::filesystem::path()) << name;

    const std::filesystem::path prepared = Sandbox::prepareEnvironmentsOf("Settings-ada", "bob");
    EXPECT_EQ(prepared, Sandbox::getEnvironmentsOf("Settings-ada", "bob"));
    EXPECT_TRUE(std::filesystem::is_directory(prepared));
}

} // namespace
