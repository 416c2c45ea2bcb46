#pragma once

#include "BVSystem/Export.h"
#include "BVSystem/Files/Descriptor.h"

#include <atomic>
#include <string>

namespace bv {

/// A pipe that can take this process's standard output and error, for one thread that reads its other end.
class BV_SYSTEM_EXPORT OutputPipe {
public:
    /// Throws std::system_error when the system has no pipe to give.
    OutputPipe();

    /// From now on whatever the process writes to descriptors 1 and 2 enters the pipe. C's standard output keeps line
    /// buffering, which it would otherwise lose on a pipe.
    void redirectStandardStreams() const;

    /// Waits for bytes or for `wake`, then appends every byte that the pipe holds, without waiting for more. True when
    /// `wake` was called since the last return, and the bytes written before that call have all been appended.
    bool read(std::string& into) const;
    /// Appends every byte that the pipe holds now, without waiting.
    void readAvailable(std::string& into) const;

    /// Ends a wait of `read`, or the next one. Any thread may call it.
    void wake() const;

private:
    Descriptor m_readEnd;
    Descriptor m_writeEnd;
    Descriptor m_wake;
};

/// Has a signal of abort write the bytes to the descriptor and end the process with the code. The handler does nothing
/// else, since nothing else is safe inside it. The descriptor is read when the signal comes, and may be negative.
BV_SYSTEM_EXPORT void onAbortWriteAndExit(std::string bytes, const std::atomic<int>* descriptor, int exitCode);

} // namespace bv
