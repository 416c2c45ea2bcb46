/*
 * Appends log records to a file under a mutex and counts what it has written. When the next line
 * would pass the bound, the file is closed, shifted into the numbered earlier files and opened
 * anew.
 */
#include "BVCore/Logging/LogNotifierFileWriter.h"

#include "BVCore/Logging/Log.h"

#include <filesystem>

namespace bv {

LogNotifierFileWriter::LogNotifierFileWriter(const std::string& filePath, uintmax_t mostFileBytes)
    : m_path(filePath), m_mostFileBytes(mostFileBytes), m_stream(filePath)
{
    if (!m_stream.is_open())
        BV_LOG_ERROR("Unable to create file \"" << filePath << '"');
}

LogNotifierFileWriter::~LogNotifierFileWriter()
{
    LogDispatcher::instance().forgetReceiver(this);
}

std::string LogNotifierFileWriter::generateFileName(const std::string& baseName)
{
    std::string name = baseName + "_log.txt";
    for (int number = 1; std::filesystem::exists(name); ++number)
        name = baseName + "_log_" + std::to_string(number) + ".txt";
    return name;
}

void LogNotifierFileWriter::keepEarlierRuns(const std::string& filePath, int kept)
{
    namespace fs = std::filesystem;
    const fs::path current(filePath);
    std::error_code error;
    // A failed file_size returns the largest value, not 0, so the error code is tested after it.
    if (kept < 1 || !fs::is_regular_file(current, error) || fs::file_size(current, error) == 0 || error)
        return;
    const auto earlier = [&](int run) {
        return current.parent_path() /
               (current.stem().string() + '.' + std::to_string(run) + current.extension().string());
    };
    // The shift starts at the oldest file so that no rename hits one still to be moved. With kept
    // = 3, ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", and the current file becomes
    // ".1".
    fs::remove(earlier(kept), error);
    for (int run = kept - 1; run >= 1; --run) {
        if (fs::exists(earlier(run), error))
            fs::rename(earlier(run), earlier(run + 1), error);
    }
    fs::rename(current, earlier(1), error);
}

void LogNotifierFileWriter::log(const LogMessage& message)
{
    const std::string line = message.toLine();
    const std::lock_guard lock(m_mutex);
    if (!m_stream.is_open())
        return;
    // A line is never split; one longer than the bound gets a file of its own.
    if (m_written > 0 && m_written + line.size() + 1 > m_mostFileBytes) {
        // Closed before the move because Windows does not rename a file that is held open this
        // way.
        m_stream.close();
        keepEarlierRuns(m_path, KeptFiles);
        m_stream.open(m_path, std::ios::trunc);
        m_written = 0;
        if (!m_stream.is_open())
            return;
    }
    m_stream << line << std::endl;
    // The extra byte is the line end. With a bound of 100 and 60 written, a line of 39 still fits,
    // and one of 40 begins a new file.
    m_written += line.size() + 1;
}

bool LogNotifierFileWriter::isOpen()
{
    const std::lock_guard lock(m_mutex);
    return m_stream.is_open();
}

void LogNotifierFileWriter::closeStream()
{
    const std::lock_guard lock(m_mutex);
    m_stream.close();
}

} // namespace bv
