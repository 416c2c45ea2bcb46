#pragma once

#include "BVCore/Logging/AbstractLogNotifier.h"

#include <cstdint>
#include <fstream>
#include <mutex>

namespace bv {

/// Writes each record as a whole line to a file, at once. A file that would grow past its bound moves aside as the
/// files of earlier runs do (keepEarlierRuns), and a new one begins, so that a service's log files stay bounded.
class BV_CORE_EXPORT LogNotifierFileWriter : public AbstractLogNotifier {
public:
    static constexpr uintmax_t MostFileBytes = 32 * 1024 * 1024;
    static constexpr int KeptFiles = 9;

    /// Empties the file. When it cannot be created, that is logged and the receiver stays silent.
    explicit LogNotifierFileWriter(const std::string& filePath, uintmax_t mostFileBytes = MostFileBytes);
    ~LogNotifierFileWriter() override;

    /// The first of "<base>_log.txt", "<base>_log_1.txt", "<base>_log_2.txt" ... that does not exist.
    static std::string generateFileName(const std::string& baseName);

    /// Keeps what earlier runs wrote to "<folder>/<stem><extension>" before a new run empties it: that file becomes
    /// "<stem>.1<extension>", the one before it "<stem>.2<extension>", and so on up to `kept`, after which the oldest is
    /// dropped. An empty or missing file moves nothing. Failures to rename are left alone: logging must not stop a run.
    static void keepEarlierRuns(const std::string& filePath, int kept);

    /// False when the file could not be created, or after closing.
    bool isOpen();

    void log(const LogMessage& message) override;
    void userLog(const LogMessage& message) override { log(message); }

    /// Later records are dropped.
    void closeStream();
    void flushAndCloseStream() { closeStream(); }

private:
    std::mutex m_mutex;
    std::string m_path;
    uintmax_t m_mostFileBytes;
    uintmax_t m_written = 0;
    std::ofstream m_stream;
};

} // namespace bv
