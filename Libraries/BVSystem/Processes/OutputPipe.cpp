/*
 * Collects what the process prints in a non-blocking pipe and pairs it with an eventfd, so that a
 * reader waiting in poll can be woken without any output. The reader sleeps in read, which takes
 * the wake-up first and then drains the pipe through readAvailable. Separately, a handler for
 * SIGABRT writes bytes prepared beforehand and ends the process; it finds them through a global
 * atomic pointer.
 */
#include "BVSystem/Processes/OutputPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace bv {

OutputPipe::OutputPipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "Cannot create a pipe for the output");
    m_readEnd = Descriptor(ends[0]);
    m_writeEnd = Descriptor(ends[1]);
    ::fcntl(m_readEnd.get(), F_SETFL, O_NONBLOCK);
    m_wake = Descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!m_wake.isOpen())
        throw std::system_error(errno, std::generic_category(), "Cannot create the wake-up of the output pipe");
}

void OutputPipe::redirectStandardStreams() const
{
    // Text that C still holds belongs to the old destinations; flushed after the dup2 calls, it
    // would enter the pipe.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(m_writeEnd.get(), STDOUT_FILENO);
    ::dup2(m_writeEnd.get(), STDERR_FILENO);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

bool OutputPipe::read(std::string& into) const
{
    pollfd entries[2] = {{m_readEnd.get(), POLLIN, 0}, {m_wake.get(), POLLIN, 0}};
    while (::poll(entries, 2, -1) < 0) {
        if (errno != EINTR)
            return false;
    }
    // The wake-up is taken before the pipe is read, so that it covers only bytes that were written before it.
    bool woken = false;
    if (entries[1].revents & POLLIN) {
        // Reading resets the counter to zero, so several calls of wake before this point are
        // reported as one.
        uint64_t count;
        woken = ::read(m_wake.get(), &count, sizeof(count)) == sizeof(count);
    }
    readAvailable(into);
    return woken;
}

void OutputPipe::readAvailable(std::string& into) const
{
    char buffer[65536];
    for (;;) {
        // An empty pipe gives EAGAIN instead of blocking, and that ends the loop. An interrupted
        // read is tried again.
        const ssize_t received = ::read(m_readEnd.get(), buffer, sizeof(buffer));
        if (received > 0)
            into.append(buffer, static_cast<size_t>(received));
        else if (!(received < 0 && errno == EINTR))
            break;
    }
}

void OutputPipe::wake() const
{
    // An eventfd takes exactly eight bytes and adds them to its counter. The counter stays set
    // when nobody is waiting, so the next poll returns at once.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake.get(), &one, sizeof(one));
}

namespace {

struct AbortAction {
    std::string bytes;
    const std::atomic<int>* descriptor = nullptr;
    int exitCode = 0;
};

std::atomic<AbortAction*> g_abortAction = nullptr;

extern "C" void writeAndExit(int)
{
    const AbortAction* action = g_abortAction.load();
    const int descriptor = action && action->descriptor ? action->descriptor->load() : -1;
    if (descriptor >= 0) [[maybe_unused]]
        const ssize_t written = ::write(descriptor, action->bytes.data(), action->bytes.size());
    ::_exit(action ? action->exitCode : 134);
}

} // namespace

void onAbortWriteAndExit(std::string bytes, const std::atomic<int>* descriptor, int exitCode)
{
    // Never freed: a signal may come at any time until the process ends.
    g_abortAction = new AbortAction{std::move(bytes), descriptor, exitCode};
    // Installed only after the action is stored, so that the handler finds it from the first
    // signal on.
    std::signal(SIGABRT, writeAndExit);
}

} // namespace bv
