#pragma once

#include "BVSystem/Export.h"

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
class BV_SYSTEM_EXPORT ForkedWork {
public:
    /// Throws std::system_error when the copy cannot be made.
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

    /// Writes the whole text to the descriptor; false when the reader has gone.
    static bool writeAll(int descriptor, std::string_view text);

private:
    int m_id = -1;
    int m_pipe = -1;
    std::optional<int> m_exitCode;
};

} // namespace bv
