/*
 * Runs real child processes, signals, sockets and libraries and checks what the wrappers around
 * them report. Scripts answer through captured output or, where a program is started without
 * capture, through a file that writeRecorder's script writes and takeRecord collects. The death
 * tests let a forked child end itself and then look, from the parent, at what it left in a shared
 * scratch folder. Some tests change the environment or signal handling of the whole test process.
 */
#include "BVSystem/Exceptions/Exception.h"
#include "BVSystem/Files/Descriptor.h"
#include "BVSystem/Files/FileSystem.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Network/LocalSocket.h"
#include "BVSystem/Processes/DynamicLibrary.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVSystem/Processes/ProcessTreeUsage.h"
#include "BVSystem/Processes/SystemProcess.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <set>
#include <thread>

namespace bv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Output = ProcessOptions::Output;

// Asks every 5 ms and gives up after 60 s, so that a condition that never comes true fails a test
// instead of hanging it. The condition is asked before the clock is, so one that already holds
// returns at once.
bool eventually(const std::function<bool()>& condition)
{
    for (const auto limit = std::chrono::steady_clock::now() + 60s; !condition(); std::this_thread::sleep_for(5ms)) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
    }
    return true;
}

/// A program that writes its arguments, each in brackets, to "<its own path>.out".
fs::path writeRecorder(const fs::path& path)
{
    // printf repeats its format for each argument, so the arguments a and "b c" give "[a][b c]".
    // The text goes to a ".new" file that is then renamed, because a reader waiting for ".out"
    // could otherwise meet it half written.
    FileSystem::replaceFile(path, "#!/bin/sh\nprintf '[%s]' \"$@\" >\"$0.new\" && mv \"$0.new\" \"$0.out\"\n");
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

// Waits for the record, since the recorder may still be running when its starter returns. The file
// is removed after reading, so that the next call for the same recorder waits for a new record and
// does not take the old one.
std::string takeRecord(const fs::path& recorder)
{
    const fs::path file = recorder.string() + ".out";
    EXPECT_TRUE(eventually([&] { return fs::exists(file); }));
    std::string record = FileSystem::readFile(file);
    fs::remove(file);
    return record;
}

TEST(ChildProcess, GetsFolderAndEnvironmentAndGivesOutputAndCode)
{
    setenv("KEPT", "kept", 1);
    setenv("CHANGED", "old", 1);
    // cat ends only when its input does, so a child left with an open input would hang here. The
    // 200,000 zero bytes are more than a pipe holds by default, so the output has to be read while
    // the child still runs. What goes to the error stream is expected in the same text, in order.
    const auto [exitCode, output] =
        ChildProcess::run({.program = "sh",
                           .arguments = {"-c", "pwd; echo $KEPT $CHANGED >&2; cat; head -c 200000 /dev/zero; exit 3"},
                           .workingFolder = "/usr",
                           .environment = {{"CHANGED", "new"}}});
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(output, "/usr\nkept new\n" + std::string(200'000, '\0'));
}

TEST(ChildProcess, InheritsNoDescriptorsAndNoIgnoredSignals)
{
    // Opened without SOCK_CLOEXEC, so a plain fork and exec would pass it on and the list would
    // show a fourth number.
    const Descriptor listener(socket(AF_INET, SOCK_STREAM, 0));
    EXPECT_EQ(ChildProcess::run({.program = "sh", .arguments = {"-c", "ls /proc/$$/fd; true"}}).output, "0\n1\n2\n");

    // An ignored signal stays ignored across exec. Unless the start resets it, the shell would
    // survive its own SIGPIPE and exit with 0 instead of 128 + 13 = 141.
    OperatingSystem::ignoreBrokenPipes();
    EXPECT_EQ(ChildProcess::run({.program = "sh", .arguments = {"-c", "kill -PIPE $$"}}).exitCode, 128 + SIGPIPE);
}

TEST(ChildProcess, InheritsTheDescriptorsHandedOverInTheirOrderAndNoOthers)
{
    int first[2], second[2];
    // Close-on-exec keeps all four ends from the child unless they are handed over, so its list
    // may show just 3 and 4 beyond the standard three.
    ASSERT_EQ(pipe2(first, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(second, O_CLOEXEC), 0);
    const Descriptor firstReading(first[0]), firstWriting(first[1]), secondReading(second[0]), secondWriting(second[1]);
    // Handed over against the order of their numbers here, so that one takes the other's place.
    const auto [code, output] =
        ChildProcess::run({.program = "sh",
                           .arguments = {"-c", "echo to-three >&3; echo to-four >&4; ls /proc/$$/fd"},
                           .descriptors = {secondWriting.get(), firstWriting.get()}});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(output, "0\n1\n2\n3\n4\n");
    // Zeroed, so that the 9 bytes of the first read form a terminated string.
    char text[16] = {};
    // The first descriptor handed over becomes 3 in the child and the second 4, so the text for 3
    // comes out of the second pipe.
    EXPECT_EQ(read(secondReading.get(), text, sizeof text), 9);
    EXPECT_STREQ(text, "to-three\n");
    EXPECT_EQ(read(firstReading.get(), text, sizeof text), 8);
    // The second read replaces only 8 bytes and leaves the newline of the first at index 8, hence
    // the explicit length.
    EXPECT_EQ(std::string(text, 8), "to-four\n");
}

TEST(ChildProcess, EndingADetachedProgramEndsItsDescendants)
{
    // The sleep in the background inherits the output, and wait keeps the shell alive beside it.
    const ChildProcess process =
        ChildProcess::start({.program = "sh",
                             .arguments = {"-c", "sleep 1000 & printf 'ready\\r\\n\\nrest'; echo >&2; wait"},
                             .output = Output::Capture,
                             .errors = Output::Capture,
                             .detached = true});
    // A line comes without its end, be that "\n" or "\r\n". "rest" has no newline of its own: the
    // echo to the error stream supplies it, which works only because both streams are captured
    // into one.
    for (const char* line : {"ready", "", "rest"})
        EXPECT_EQ(process.readLine(), line);
    EXPECT_TRUE(process.isRunning());
    EXPECT_FALSE(process.waitFor(10ms));

    process.terminate();
    // The output ends only when the sleeping descendant has let go of it too.
    EXPECT_FALSE(process.readLine());
    EXPECT_EQ(process.wait(), 128 + SIGTERM);
    EXPECT_FALSE(SystemProcess::isApplicationRunning(process));
}

TEST(ChildProcess, ChunksGiveAllOutputInOrderAfterWhatALineLeft)
{
    const ChildProcess process =
        ChildProcess::start({.program = "sh",
                             .arguments = {"-c", "printf 'first\\nsec'; head -c 10000 /dev/zero"},
                             .output = Output::Capture});
    EXPECT_EQ(process.readLine(), "first");
    std::string rest;
    // The read that found "first" may have fetched "sec" with it, so chunks have to begin with
    // what that left over. An empty optional marks the end of the output, which is why a chunk
    // itself must not be empty.
    while (const std::optional<std::string> chunk = process.readChunk()) {
        EXPECT_FALSE(chunk->empty());
        rest += *chunk;
    }
    EXPECT_EQ(rest, "sec" + std::string(10000, '\0'));
    EXPECT_EQ(process.wait(), 0);
}

TEST(ChildProcess, IsReapedWithoutAHandle)
{
    // The handle is a temporary that is gone after this statement, so nothing here waits for the
    // child. A zombie would keep its folder in /proc, so the folder's disappearance shows that the
    // child was reaped.
    const uint64_t id = ChildProcess::start({.program = "true"}).getProcessID();
    EXPECT_TRUE(eventually([&] { return !fs::exists("/proc/" + std::to_string(id)); }));
}

/// Children that end and are reaped at once, one after the other, until the flag is set; the last one started.
void churnChildren(const std::atomic<bool>& stop, std::atomic<pid_t>& last)
{
    while (!stop) {
        const pid_t child = ::fork();
        // _exit runs no exit handlers and flushes no buffers, which belong to the test process
        // that was copied.
        if (child == 0)
            ::_exit(0);
        // Published before the child is reaped, so that the measuring thread looks up a process
        // that is just vanishing. A failed fork stores -1, which must not reach waitpid, where it
        // would mean any child.
        last = child;
        if (child > 0)
            ::waitpid(child, nullptr, 0);
    }
}

// The kernel refuses to read the files of a process that is reaped after they were opened, and a look over all the
// machine's processes, or up a line of parents, meets such a one now and then.
TEST(ProcessTreeUsage, ProcessesThatEndWhileTheyAreReadAreLeftOut)
{
    std::atomic<bool> stop = false;
    std::atomic<pid_t> last = 0;
    std::vector<std::thread> churners;
    for (int count = 0; count < 4; ++count)
        churners.emplace_back(churnChildren, std::cref(stop), std::ref(last));
    const auto until = std::chrono::steady_clock::now() + 5s;
    std::string failure;
    while (std::chrono::steady_clock::now() < until && failure.empty()) {
        // An exception becomes a text here, because leaving the test with the churners unjoined
        // would end the whole program through std::terminate.
        try {
            const ProcessTreeUsage usage = ProcessTreeUsage::measure(::getpid());
            // The threads are at least the four churners and this one, so 5.
            if (usage.threads < churners.size() + 1 || usage.memoryBytes == 0)
                failure = "this process was not measured";
            // The answer does not matter; the walk up the parents of a vanishing process just must
            // not throw.
            for (int look = 0; look < 100; ++look)
                SystemProcess::isProcessOrDescendantOf(last, ::getpid());
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    stop = true;
    for (std::thread& churner : churners)
        churner.join();
    EXPECT_EQ(failure, "");
    // Linux numbers no process as high as 2^40, so nothing can be found and the count is zero.
    EXPECT_EQ(ProcessTreeUsage::measure(uint64_t(1) << 40).threads, 0u);
}

TEST(SystemProcess, QuotedArgumentsArriveUnchanged)
{
    const ScratchFolder folder("process");
    const fs::path recorder = writeRecorder(folder.getPath() / "my recorder");

    ChildProcess handle;
    // The first quoted word is the program's own name and is not passed on. Quotes group words and
    // "" is an empty argument. A backslash stands for itself in a\b, a doubled one before a quote
    // gives one, and \" gives a quote. $(x); arrives as it is, so no shell has read it.
    ASSERT_TRUE(SystemProcess::runApplication(recorder.wstring(), LR"-("my recorder"  "a b" "" $(x); a\b "c\\" d\"é😀)-",
                                              handle, {})
                    .isOk());
    EXPECT_EQ(handle.wait(), 0);
    EXPECT_EQ(takeRecord(recorder), R"([a b][][$(x);][a\b][c\][d"é😀])");
}

TEST(SystemProcess, AFailedStartIsAResult)
{
    ChildProcess handle;
    const RunResult result = SystemProcess::runApplication("/missing/program", "", handle, SystemProcess::Detached);
    EXPECT_EQ(result.getErrorCode(), unsigned{ENOENT});
    EXPECT_EQ(result.getErrorMessage(), "starting a process failed");
    EXPECT_FALSE(handle.isValid() || handle.isRunning());
    // 0xFF occurs in no valid UTF-8, so these arguments cannot be converted; that is thrown,
    // unlike a failed start.
    EXPECT_THROW(SystemProcess::runApplication("true", "\xFF", handle, {}), std::range_error);
}

TEST(SystemProcess, RunsProgramsAndHandsDocumentsToTheDesktop)
{
    const ScratchFolder scratch("open");
    const fs::path& folder = scratch.getPath();
    // Placed in front of PATH below, this script is found instead of the real desktop opener.
    const fs::path desktop = writeRecorder(folder / "xdg-open");
    const fs::path program = writeRecorder(folder / "program");
    // Not executable, so it counts as a document. Its leading dash would read as an option if the
    // name were passed on bare, so the full path is expected.
    FileSystem::replaceFile(folder / "-report.txt", "text");
    // A copy, since setenv may invalidate what getenv returned, and the old value is needed at the
    // end for later tests.
    const std::string usualPath = getenv("PATH");
    setenv("PATH", (folder.string() + ":" + usualPath).c_str(), 1);

    EXPECT_TRUE(SystemProcess::runFileByShell("-report.txt", "", folder).isOk());
    EXPECT_EQ(takeRecord(desktop), "[" + (folder / "-report.txt").string() + "]");
    EXPECT_TRUE(SystemProcess::runFileByShell("https://localhost/a").isOk());
    EXPECT_EQ(takeRecord(desktop), "[https://localhost/a]");
    EXPECT_TRUE(SystemProcess::runFileByShell(program.string(), "a \"b c\"").isOk());
    EXPECT_EQ(takeRecord(program), "[a][b c]");
    EXPECT_EQ(SystemProcess::runFileByShell("missing.txt", "", folder).getErrorCode(), unsigned{ENOENT});
    setenv("PATH", usualPath.c_str(), 1);
}

TEST(RunResult, AnErrorWithCodeZeroIsStillAnError)
{
    RunResult result;
    // Zero normally means success, so the error state cannot be derived from the code alone; the
    // message gets a last line that says so.
    result.setAsError(0);
    result.addToErrorMessage("a");
    result.addToErrorMessage("b");
    EXPECT_FALSE(result.isOk());
    EXPECT_EQ(result.getErrorMessage(), "a\nb\nOriginal error code was 0 (success), but it was logged as error.");
}

TEST(EndProcessDeathTest, NamesTheFullCode)
{
    // An exit status keeps only the low 8 bits: 7803 - 30 * 256 = 123. The full code therefore has
    // to be in the text.
    EXPECT_EXIT(endProcess(AppExitCode::InitializationTimeout), testing::ExitedWithCode(123),
                "7803: Initialization timeout");
}

TEST(EndProcessDeathTest, RemovesTheScratchFoldersOfRunsUnderWay)
{
    const ScratchFolder parent("ending");
    // Cuts each name at its first '-', so that the expectation needs only the prefix given to
    // ScratchFolder.
    const auto childFolders = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(parent.getPath()))
            names.insert(entry.path().filename().string().substr(0, entry.path().filename().string().find('-')));
        return names;
    };
    // A run holds its folder, with files in it, while another thread ends the service; a folder kept on purpose stays,
    // and so do the folders of the parent, which the forked child inherits in its list.
    const ScratchFolder parentsOwn("parents", parent.getPath());
    // The statement runs in a forked child. endProcess is called from a second thread, so the
    // destructors of the folders on the first thread's stack do not get to run, and removing "run"
    // is up to endProcess.
    EXPECT_EXIT(
        {
            ScratchFolder kept("kept", parent.getPath());
            kept.keep();
            const ScratchFolder run("run", parent.getPath());
            std::filesystem::create_directories(run.getPath() / "a/b");
            FileSystem::replaceFile(run.getPath() / "a/b/result.vtu", "partial");
            std::thread([] { endProcess(0); }).join();
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(childFolders(), (std::set<std::string>{"kept", "parents"}));
}

TEST(EndProcessDeathTest, ATerminationSignalEndsThroughEndProcessAndLeavesNoFolderOrSocket)
{
    const ScratchFolder parent("signalled");
    // A launcher stops a service with SIGTERM, a terminal with SIGINT or SIGHUP: the shell's code for that signal, and
    // neither the run's folder nor the socket of a server that still lives is left behind.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // The handlers must be set before the signal is sent: by default it would kill the child,
        // and death by a signal is not an exit with a code. SIGTERM gives 128 + 15 = 143. The
        // endless pause leaves the signal as the one way out.
        EXPECT_EXIT(
            {
                endProcessOnTerminationSignals();
                const ScratchFolder run("run", parent.getPath());
                const net::LocalServer server(parent.getPath() / "link.sock");
                ::kill(::getpid(), signal);
                for (;;)
                    ::pause();
            },
            testing::ExitedWithCode(128 + signal), "");
        EXPECT_TRUE(std::filesystem::is_empty(parent.getPath())) << strsignal(signal);
    }
}

TEST(DynamicLibrary, FindsFunctionsOrNamesWhatIsMissing)
{
    const DynamicLibrary library("libm.so.6");
    // The template argument is a function type, and the result is a pointer to call, null when the
    // name is not found.
    EXPECT_EQ(library.findFunction<double(double)>("sqrt")(9), 3);
    EXPECT_EQ(library.findFunction<void()>("missing"), nullptr);
    EXPECT_THAT([] { DynamicLibrary("/missing/Service.so"); },
                testing::ThrowsMessage<RuntimeException>(testing::HasSubstr("Service.so")));
}

TEST(DynamicLibrary, AKeptLibraryStaysWhenItsOwnerUnloadsIt)
{
    // A small library of the C library's that nothing here links.
    constexpr const char* name = "libanl.so.1";
    // RTLD_NOLOAD loads nothing, but a hit still adds a reference. A true answer therefore keeps
    // the library loaded itself, so it may come only as the last step.
    const auto isLoaded = [name] { return dlopen(name, RTLD_NOW | RTLD_NOLOAD) != nullptr; };

    // Loading and unloading once proves that the library can leave this process; otherwise the
    // final check would pass without keepLoaded.
    dlclose(dlopen(name, RTLD_NOW | RTLD_LOCAL));
    ASSERT_FALSE(isLoaded());
    EXPECT_EQ(DynamicLibrary::keepLoaded("libanl."), 0);

    void* owner = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(owner, nullptr);
    // The result counts the loaded libraries that matched: none above, one now. The extra hold has
    // to outlast the dlclose below, which gives up the owner's reference.
    EXPECT_EQ(DynamicLibrary::keepLoaded("libanl."), 1);
    dlclose(owner);
    EXPECT_TRUE(isLoaded());
}

} // namespace
} // namespace bv
