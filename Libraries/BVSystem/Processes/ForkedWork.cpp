#include "BVSystem/Processes/ForkedWork.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <system_error>

namespace bv {

namespace {

/// The descriptor under which the copy finds its end of the pipe.
constexpr int workOutput = STDERR_FILENO + 1;

/// The pages of address space that this process maps, from the first number of /proc/self/statm; 0 when unknown.
uint64_t readMappedPages()
{
    const int file = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    char text[128] = {};
    const ssize_t length = TEMP_FAILURE_RETRY(::read(file, text, sizeof text - 1));
    close(file);
    uint64_t pages = 0;
    for (ssize_t i = 0; i < length && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + uint64_t(text[i] - '0');
    return pages;
}

/// The copy inherits its parent's whole address space, the other threads' stacks and allocation arenas with it, of
/// which it uses little; what it maps beyond that is what the work takes.
void applyBounds(const RunBounds& bounds)
{
    const uint64_t mapped = readMappedPages() * uint64_t(sysconf(_SC_PAGESIZE));
    // A limit that the service itself has already is kept where it is lower.
    const auto lower = [](int resource, rlim_t most) {
        rlimit limit{};
        if (getrlimit(resource, &limit) != 0)
            return false;
        limit.rlim_cur = std::min(limit.rlim_cur, most);
        limit.rlim_max = std::min(limit.rlim_max, most + (resource == RLIMIT_CPU ? 1 : 0));
        limit.rlim_cur = std::min(limit.rlim_cur, limit.rlim_max);
        return setrlimit(resource, &limit) == 0;
    };
    if (!lower(RLIMIT_AS, mapped + bounds.memoryBytes) || !lower(RLIMIT_CPU, bounds.cpuSeconds))
        _exit(1);
    // Raising one's own score needs no right; should it fail, the copy still runs within its bounds.
    if (const int score = open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC); score >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(score, "1000", 4);
        close(score);
    }
    std::set_new_handler([] { _exit(ForkedWork::MemoryBoundCode); });
}

[[noreturn]] void runCopy(const std::function<int(int)>& work, int writeEnd, pid_t parent, const RunBounds& bounds)
{
    // A copy never outlives the process that waits for it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    sigset_t signals;
    sigemptyset(&signals);
    sigprocmask(SIG_SETMASK, &signals, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        sigaction(signal, &standard, nullptr);

    if (writeEnd != workOutput) {
        dup2(writeEnd, workOutput);
        close(writeEnd);
    }
    close_range(workOutput + 1, ~0U, 0);
    if (const int empty = open("/dev/null", O_RDONLY); empty >= 0 && empty != STDIN_FILENO) {
        dup2(empty, STDIN_FILENO);
        close(empty);
    }
    applyBounds(bounds);

    int result = 1;
    try {
        result = work(workOutput);
    } catch (const std::bad_alloc&) {
        // A library whose C allocation failed at the bound throws this itself, without C++'s handler.
        result = ForkedWork::MemoryBoundCode;
    } catch (...) {
    }
    _exit(result);
}

} // namespace

ForkedWork::ForkedWork(const std::function<int(int output)>& work) : m_bounds(RunBounds::fromSettings())
{
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "Failed to make a pipe for forked work");
    const pid_t parent = getpid();
    const pid_t id = fork();
    if (id < 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        throw std::system_error(error, std::generic_category(), "Failed to fork");
    }
    if (id == 0) {
        close(ends[0]);
        runCopy(work, ends[1], parent, m_bounds);
    }
    close(ends[1]);
    m_id = id;
    m_pipe = ends[0];
}

ForkedWork::~ForkedWork()
{
    if (!m_exitCode) {
        kill();
        wait();
    }
    if (m_pipe >= 0)
        close(m_pipe);
}

std::optional<std::string> ForkedWork::read(std::chrono::milliseconds limit)
{
    if (m_pipe < 0)
        return std::string();
    pollfd ready{m_pipe, POLLIN, 0};
    const int count = TEMP_FAILURE_RETRY(poll(&ready, 1, static_cast<int>(limit.count())));
    if (count == 0)
        return std::nullopt;
    char block[65536];
    const ssize_t length = TEMP_FAILURE_RETRY(::read(m_pipe, block, sizeof block));
    if (length <= 0) {
        close(m_pipe);
        m_pipe = -1;
        return std::string();
    }
    return std::string(block, static_cast<size_t>(length));
}

int ForkedWork::wait()
{
    if (m_exitCode)
        return *m_exitCode;
    int status = 0;
    rusage usage{};
    if (TEMP_FAILURE_RETRY(wait4(m_id, &status, 0, &usage)) != m_id)
        m_exitCode = -1;
    else
        m_exitCode = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    m_cpuSeconds = uint64_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec);
    return *m_exitCode;
}

void ForkedWork::kill()
{
    // Until it is reaped, the ID cannot belong to another process.
    if (!m_exitCode)
        ::kill(m_id, SIGKILL);
}

std::string ForkedWork::describeEnd(int exitCode)
{
    if (exitCode > 128 && exitCode < 128 + NSIG)
        return "signal " + std::to_string(exitCode - 128) + " (" + strsignal(exitCode - 128) + ")";
    return "exit code " + std::to_string(exitCode);
}

std::string ForkedWork::describeBoundReached(int exitCode) const
{
    if (exitCode == MemoryBoundCode)
        return m_bounds.describeMemoryReached();
    if (exitCode == 128 + SIGXCPU || (exitCode == 128 + SIGKILL && m_cpuSeconds >= m_bounds.cpuSeconds))
        return m_bounds.describeProcessorTimeReached();
    return {};
}

bool ForkedWork::writeAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = TEMP_FAILURE_RETRY(::write(descriptor, text.data(), text.size()));
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace bv
