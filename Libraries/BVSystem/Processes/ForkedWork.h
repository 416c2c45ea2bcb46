#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Processes/RunBounds.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace bv {

/// A piece of work that runs in a copy of this process, so that whatever it does to its memory, a crash or an
/// endless loop ends the copy and not this process.
///
/// The copy has only the thread that started it. It inherits no descriptor but the standard streams, with an empty
/// standard input, and the write end of a pipe that the work is given and this side reads. Every signal has its
/// default action there and none is blocked, so that a fault ends the copy as the system would end a program. The
/// copy ends with the work's result as its exit code, without running exit handlers or flushing this process's
/// buffers. Dropping the object kills the copy if it still runs, and reaps it.
///
/// The copy works on what a user asked for, so it runs under the bounds of a run (RunBounds): it may map
/// `memoryBytes` beyond the address space that it starts with and use `cpuSeconds` of processor time, and should the
/// machine run out of memory all the same, the kernel ends it before any service (its `oom_score_adj` is 1000, as a
/// sandbox's). An allocation of C++ beyond the bound ends the copy with MemoryBoundCode, as does a
/// std::bad_alloc that the work lets out (which a library throws when its C allocation fails); processor time ends it with
/// SIGXCPU. `describeBoundReached` tells both.
class BV_SYSTEM_EXPORT ForkedWork {
public:
    /// The exit code of a copy that could not allocate what it needed within its bound of memory.
    static constexpr int MemoryBoundCode = 120;

    /// Throws std::system_error when the copy cannot be made, and std::runtime_error, naming the setting, for a bound
    /// that is set to no whole positive number.
    explicit ForkedWork(const std::function<int(int output)>& work);
    ~ForkedWork();

    ForkedWork(const ForkedWork&) = delete;
    ForkedWork& operator=(const ForkedWork&) = delete;

    /// Waits at most the limit for output. Empty when the limit passed without any; an empty text when the output has
    /// ended.
    std::optional<std::string> read(std::chrono::milliseconds limit);

    /// The low eight bits of the work's result, or 128 plus the signal that ended the copy.
    int wait();
    void kill();

    /// "signal 11 (Segmentation fault)" or "exit code 3", for a code that `wait` gave.
    static std::string describeEnd(int exitCode);
    /// For a code that `wait` gave, the bound at which the copy ended, as a clause of RunBounds
    /// ("needed more memory than a run may hold, ..."); empty when it ended otherwise.
    std::string describeBoundReached(int exitCode) const;

    /// Writes the whole text to the descriptor; false when the reader has gone.
    static bool writeAll(int descriptor, std::string_view text);

private:
    RunBounds m_bounds;
    int m_id = -1;
    int m_pipe = -1;
    std::optional<int> m_exitCode;
    /// The processor time that the copy used, once reaped: beyond its bound the kernel kills a copy that ignores
    /// SIGXCPU.
    uint64_t m_cpuSeconds = 0;
};

} // namespace bv
