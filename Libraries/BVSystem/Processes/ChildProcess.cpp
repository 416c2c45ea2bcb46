/*
 * Starts programs with posix_spawn, captures their output through a pipe and reaps them on a
 * thread of their own. ChildProcess::start lets a Launch gather the file, signal and session
 * settings and spawn the program, then hands the process ID to a Lifetime, which the handles share
 * with the reaping thread. That thread stores the exit code under the Lifetime's mutex and wakes
 * those who wait; signals go through the same mutex. Captured output passes through the State's
 * buffer, which has no lock, so just one thread at a time may read.
 */
#include "BVSystem/Processes/ChildProcess.h"

#include "BVSystem/Files/Descriptor.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace bv {
namespace {

using Output = ProcessOptions::Output;

// Takes the error as a number because the posix_spawn functions return it instead of setting
// errno; 0 passes.
void checkStart(int error, const ProcessOptions& options)
{
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "Failed to start \"" + options.program.string() + "\"");
}

// Leaves out the inherited entries whose names are among the changes and then adds the changes, so
// that a changed name occurs once. With PATH=/bin inherited and PATH changed to /opt, only
// PATH=/opt remains.
std::vector<std::string> makeEnvironment(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view text = *entry;
        if (!changes.contains(std::string(text.substr(0, text.find('=')))))
            entries.emplace_back(text);
    }
    for (const auto& [name, value] : changes)
        entries.push_back(name + "=" + value);
    return entries;
}

// Builds the null-terminated array that posix_spawnp expects. The pointers lead into the given
// strings, so these must outlive the array and stay unchanged.
std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// The set-up of one posix_spawn call.
class Launch {
public:
    explicit Launch(const ProcessOptions& options) : m_options(options)
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
    }

    ~Launch()
    {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attributes);
    }

    // Meant for one call per object, since each call would add its file actions to the earlier
    // ones. The pipe is -1 when no stream is captured, and is not used then.
    pid_t spawn(int pipe)
    {
        prepareFiles(pipe);
        prepareSignalsAndSession();

        // A relative program is meant from this process's folder, not from the one that the child works in.
        const std::filesystem::path& program = m_options.program;
        // A bare name such as "ls" stays as it is, so that posix_spawnp searches PATH for it.
        std::vector<std::string> arguments{program.has_parent_path() ? std::filesystem::absolute(program) : program};
        arguments.insert(arguments.end(), m_options.arguments.begin(), m_options.arguments.end());
        std::vector<std::string> environment = makeEnvironment(m_options.environment);

        pid_t id = 0;
        check(posix_spawnp(&id, arguments[0].c_str(), &m_actions, &m_attributes, pointersTo(arguments).data(),
                           pointersTo(environment).data()));
        return id;
    }

private:
    void check(int error) const { checkStart(error, m_options); }

    void prepareFiles(int pipe)
    {
        // The child carries out the actions in the order in which they are added. The streams come
        // first because a handed-over descriptor may take the pipe's own number.
        for (const auto& [stream, output] :
             {std::pair(STDOUT_FILENO, m_options.output), {STDERR_FILENO, m_options.errors}}) {
            if (output == Output::Capture)
                check(posix_spawn_file_actions_adddup2(&m_actions, pipe, stream));
            else if (output == Output::Discard)
                check(posix_spawn_file_actions_addopen(&m_actions, stream, "/dev/null", O_WRONLY, 0));
        }
        check(posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0));
        // Each handed-over descriptor is first copied above all the numbers that they take in the program, so that
        // none is overwritten before it is moved to its place; the copies close at the start.
        const int first = STDERR_FILENO + 1;
        // Two descriptors take the numbers 3 and 4, so past is 5 and their copies get numbers from
        // 5 up.
        const int past = first + static_cast<int>(m_options.descriptors.size());
        for (size_t index = 0; index < m_options.descriptors.size(); ++index) {
            Descriptor copy(::fcntl(m_options.descriptors[index], F_DUPFD_CLOEXEC, past));
            if (!copy.isOpen())
                check(errno);
            check(posix_spawn_file_actions_adddup2(&m_actions, copy.get(), first + static_cast<int>(index)));
            // Keeps the copy open in this process until the spawn, when the child's actions refer
            // to it by number.
            m_copies.push_back(std::move(copy));
        }
        // Closes what the child would otherwise inherit, even descriptors that lack the
        // close-on-exec flag.
        check(posix_spawn_file_actions_addclosefrom_np(&m_actions, past));
        if (!m_options.workingFolder.empty())
            check(posix_spawn_file_actions_addchdir_np(&m_actions, m_options.workingFolder.c_str()));
    }

    // An ignored signal would stay ignored and a blocked one blocked in the new program, so the
    // mask is emptied and each signal gets its default action.
    void prepareSignalsAndSession()
    {
        sigset_t signals;
        sigemptyset(&signals);
        check(posix_spawnattr_setsigmask(&m_attributes, &signals));
        sigfillset(&signals);
        check(posix_spawnattr_setsigdefault(&m_attributes, &signals));
        // The mask and the defaults set above take effect only with their flags. A new session
        // also makes the child the leader of its own process group, on which Lifetime::send
        // relies.
        check(posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                          (m_options.detached ? POSIX_SPAWN_SETSID : 0)));
    }

    const ProcessOptions& m_options;
    std::vector<Descriptor> m_copies;
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

/// A child from its start until it is reaped.
class Lifetime {
public:
    Lifetime(pid_t id, bool leadsGroup) : m_id(id), m_leadsGroup(leadsGroup) {}

    pid_t getID() const { return m_id; }

    // Must run exactly once for each child: on the reaping thread, or in start when that thread
    // cannot be made.
    void reap()
    {
        // The ID stays taken until the second call, so a signal sent under the lock never reaches a stranger.
        siginfo_t info{};
        // Waits without the lock, so that signals can be sent while the program runs. WNOWAIT
        // leaves the ended child unreaped.
        TEMP_FAILURE_RETRY(waitid(P_PID, static_cast<id_t>(m_id), &info, WEXITED | WNOWAIT));

        const std::scoped_lock lock(m_mutex);
        int status = 0;
        // A program killed by signal 9 gives 128 + 9 = 137. If the status cannot be had,
        // NoExitCode is stored, so that waiting threads still wake up.
        if (waitpid(m_id, &status, 0) != m_id)
            m_exitCode = ChildProcess::NoExitCode;
        else
            m_exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        m_ended.notify_all();
    }

    void send(int signal)
    {
        const std::scoped_lock lock(m_mutex);
        // Once the code is set the ID may belong to another process, so nothing is sent. A
        // negative ID reaches the whole process group.
        if (!m_exitCode)
            ::kill(m_leadsGroup ? -m_id : m_id, signal);
    }

    // No limit waits until the end; a limit of zero or less just looks. Empty means that the
    // program still runs.
    std::optional<int> wait(std::optional<std::chrono::milliseconds> limit)
    {
        std::unique_lock lock(m_mutex);
        const auto hasEnded = [this] { return m_exitCode.has_value(); };
        if (!limit)
            m_ended.wait(lock, hasEnded);
        else if (limit->count() > 0)
            m_ended.wait_for(lock, *limit, hasEnded);
        return m_exitCode;
    }

private:
    const pid_t m_id;
    const bool m_leadsGroup;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    std::optional<int> m_exitCode;
};

} // namespace

/// The reaping thread holds the lifetime alone, so that the pipe closes with the last handle.
struct ChildProcess::State {
    std::shared_ptr<Lifetime> lifetime;
    Descriptor pipe;
    // Output taken from the pipe but not yet handed to a caller. readLine, readChunk and readAll
    // all take from it first.
    std::string unread;

    // Blocks until the pipe has something. The end of the output and a failed read are treated
    // alike: the pipe is closed and false returned.
    bool readMore()
    {
        char block[4096];
        const ssize_t count = TEMP_FAILURE_RETRY(read(pipe.get(), block, sizeof block));
        if (count > 0)
            unread.append(block, static_cast<size_t>(count));
        else
            pipe.close();
        return count > 0;
    }
};

ChildProcess ChildProcess::start(const ProcessOptions& options)
{
    const auto state = std::make_shared<State>();
    int ends[2] = {-1, -1};
    // Both streams share one pipe, so their output comes mixed in the order of writing.
    // Close-on-exec keeps the ends out of other programs started meanwhile.
    if ((options.output == Output::Capture || options.errors == Output::Capture) && pipe2(ends, O_CLOEXEC) != 0)
        checkStart(errno, options);
    state->pipe = Descriptor(ends[0]);
    // Closes when start returns. If it stayed open in this process, reading would never come to an
    // end.
    const Descriptor writeEnd(ends[1]);

    state->lifetime = std::make_shared<Lifetime>(Launch(options).spawn(writeEnd.get()), options.detached);
    try {
        // The callback is copied, as the options may be gone by the time the program ends. It runs
        // on this thread, after the exit code is set.
        std::thread([lifetime = state->lifetime, onEnded = options.onEnded] {
            lifetime->reap();
            if (onEnded)
                onEnded();
        }).detach();
    } catch (const std::system_error&) {
        // The program already runs but nobody would reap it, so it is killed and reaped here
        // before the exception goes on.
        state->lifetime->send(SIGKILL);
        state->lifetime->reap();
        throw;
    }

    ChildProcess process;
    process.m_state = state;
    return process;
}

ChildProcess::Outcome ChildProcess::run(ProcessOptions options)
{
    for (Output* stream : {&options.output, &options.errors}) {
        if (*stream != Output::Discard)
            *stream = Output::Capture;
    }
    const ChildProcess process = start(options);
    // Reading comes before waiting, because a program that fills the pipe would block and never
    // end.
    std::string output = process.readAll();
    return {process.wait(), std::move(output)};
}

uint64_t ChildProcess::getProcessID() const
{
    return m_state ? static_cast<uint64_t>(m_state->lifetime->getID()) : 0;
}

int ChildProcess::wait() const
{
    return m_state ? m_state->lifetime->wait(std::nullopt).value() : NoExitCode;
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) const
{
    return m_state ? m_state->lifetime->wait(limit) : std::nullopt;
}

void ChildProcess::terminate() const
{
    if (m_state)
        m_state->lifetime->send(SIGTERM);
}

void ChildProcess::kill() const
{
    if (m_state)
        m_state->lifetime->send(SIGKILL);
}

std::optional<std::string> ChildProcess::readLine() const
{
    if (!m_state)
        return std::nullopt;

    std::string& unread = m_state->unread;
    size_t end = unread.find('\n');
    // Searches just the newly read bytes. With "ab" unread and "c\nd" arriving, the search starts
    // at 2 and finds the line end at 3.
    for (size_t searched = unread.size(); end == std::string::npos && m_state->readMore(); searched = unread.size())
        end = unread.find('\n', searched);
    if (unread.empty())
        return std::nullopt;

    std::string line = unread.substr(0, end);
    // Must use the size before the carriage return is dropped. "abc\nd" loses 4 characters and
    // keeps "d"; a last line without a line end is simply erased whole.
    unread.erase(0, line.size() + 1);
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

std::optional<std::string> ChildProcess::readChunk() const
{
    if (!m_state || (m_state->unread.empty() && !m_state->readMore()))
        return std::nullopt;
    return std::exchange(m_state->unread, {});
}

// Returns only when every holder of the pipe's write end has closed it, which includes programs
// that the child has passed it on to.
std::string ChildProcess::readAll() const
{
    if (!m_state)
        return {};
    while (m_state->readMore()) {
    }
    return std::exchange(m_state->unread, {});
}

} // namespace bv
