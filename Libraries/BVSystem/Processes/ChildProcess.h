#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Processes/ProcessOptions.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bv {

/// A handle of a program that this process has started.
///
/// Copies refer to the same program. Dropping the last one leaves the program running; it is reaped when it ends,
/// whether or not anyone waits. Any thread may use a handle, but only one at a time may read the output.
class BV_SYSTEM_EXPORT ChildProcess {
public:
    struct Outcome {
        int exitCode = 0;
        std::string output;
    };

    /// Refers to no program. Such a handle is not running, and `wait` and `getExitCode` give NoExitCode and nothing.
    ChildProcess() = default;
    static constexpr int NoExitCode = -1;

    /// The program reads an empty standard input and inherits no other descriptor than the options' own, and no ignored
    /// or blocked signal.
    /// Throws std::system_error when it cannot be started.
    static ChildProcess start(const ProcessOptions& options);

    /// Runs a program to its end, and captures each of its streams that the options don't discard.
    static Outcome run(ProcessOptions options);

    bool isValid() const { return m_state != nullptr; }
    /// Gives up this handle.
    void close() { m_state.reset(); }

    /// 0 without a program.
    uint64_t getProcessID() const;
    bool isRunning() const { return isValid() && !getExitCode(); }

    /// The low eight bits of the program's code, or 128 plus the signal that ended it. Empty while it runs.
    std::optional<int> getExitCode() const { return waitFor(std::chrono::milliseconds(0)); }
    /// Read captured output first: a program whose pipe is full does not end.
    int wait() const;
    std::optional<int> waitFor(std::chrono::milliseconds limit) const;

    /// Asks the program to end (SIGTERM), or forces it (SIGKILL). Neither waits.
    void terminate() const;
    void kill() const;

    /// Waits for the next line of captured output and gives it without its line end. Empty when the output has ended.
    std::optional<std::string> readLine() const;
    /// Waits for the next piece of captured output, as the pipe gives it (at most 4096 bytes, lines split anywhere).
    /// Empty when the output has ended.
    std::optional<std::string> readChunk() const;
    /// Waits for the end of the captured output and gives what was not read yet.
    std::string readAll() const;

private:
    struct State;

    std::shared_ptr<State> m_state;
};

} // namespace bv
