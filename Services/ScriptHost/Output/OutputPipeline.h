#pragma once

#include "BVSystem/Processes/OutputPipe.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace bv::scripthost {

/// Carries everything that the process writes to its standard output and error to the service while it runs.
///
/// Both descriptors become the write end of a pipe whose other end one reader thread empties as soon as bytes arrive.
/// In `Forward` mode each read becomes an output message; in `Collect` mode the text is kept for the package
/// installation. A UTF-8 character that a read cuts in two waits for its rest, and zero bytes are left out.
class OutputPipeline {
public:
    enum class OutputMode : int { Off = 0, Forward = 1, Collect = 2 };

    static OutputPipeline& instance();

    /// Where forwarded text goes: the link, with "OUTPUT:" in front.
    void setSender(std::function<void(const std::string&)> sender);

    /// Creates the pipe and the reader, unless the mode is Off. Failures are logged; output then stays uncaptured.
    void setupOutputPipeline();
    /// What was written before the change is handled by the old mode.
    void setMode(OutputMode mode);
    OutputMode getMode() const { return m_mode.load(); }

    /// Points the process's standard output and error into the pipe, with line buffering for C's own streams.
    void redirectOutput();

    /// Returns once every byte written so far has been read: forwarded (the result is then empty) or collected (the
    /// result is the collected text, which is then emptied). Writers must have flushed their buffers.
    std::string takeOutput();

    /// Splits off the end of the bytes that is an unfinished UTF-8 character and removes zero bytes; public for tests.
    static std::string takeCompleteText(std::string& carry, std::string_view bytes);

private:
    OutputPipeline() = default;
    ~OutputPipeline();

    void readerLoop();
    void handle(std::string_view bytes);

    std::atomic<OutputMode> m_mode = OutputMode::Off;
    std::unique_ptr<OutputPipe> m_pipe;
    std::thread m_reader;
    std::function<void(const std::string&)> m_sender;
    std::string m_carry;

    std::mutex m_mutex;
    std::condition_variable m_drained;
    uint64_t m_drainRequested = 0;
    uint64_t m_drainCompleted = 0;
    std::string m_collected;
};

} // namespace bv::scripthost
