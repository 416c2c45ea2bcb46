#include "BVSystem/Processes/EndProcess.h"

#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Network/LocalSocket.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

namespace bv {

namespace {

/// The write end of the pipe over which a signal handler hands its signal to the thread that ends the process: only
/// write() may be called in a handler, and neither a lock nor the removal of folders.
int signalPipe = -1;

void passOnSignal(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe, &number, 1);
    errno = savedErrno;
}

} // namespace

void endProcess(int exitCode)
{
    std::cout.flush();
    std::clog.flush();
    std::fflush(stdout);
    if (exitCode != AppExitCode::Success)
        std::fprintf(stderr, "Exiting with code %d: %s\n", exitCode, AppExitCode::toString(exitCode).c_str());
    std::fflush(stderr);
    // A run that was under way when its service was told to end leaves no private folder behind.
    net::LocalServer::removeAllLeft();
    ScratchFolder::removeAllLeft();
    std::_Exit(exitCode);
}

void endProcessOnTerminationSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        signalPipe = ends[1];
        std::thread([readEnd = ends[0]] {
            unsigned char number = 0;
            ssize_t got = 0;
            do
                got = read(readEnd, &number, 1);
            while (got < 0 && errno == EINTR);
            endProcess(got == 1 ? 128 + number : AppExitCode::GeneralError);
        }).detach();
        struct sigaction action {};
        action.sa_handler = passOnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaction(signal, &action, nullptr);
    });
}

} // namespace bv
