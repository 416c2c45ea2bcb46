/*
 * Keeps one log stream for the whole program, opened at the first line from the path in
 * logFilePath() and dropped by closeLog(), so a changed path takes effect only after closing.
 */
#include "DbUpgrader/Log/UpgradeLog.h"

#include "BVSystem/Machine/OperatingSystem.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace bv::upgrader {

std::string& logFilePath()
{
    static std::string path = "./DbUpgrader.log";
    return path;
}

namespace {

std::unique_ptr<std::ofstream> stream;

} // namespace

std::ostream& logStream()
{
    // The stream is stored only once the file is open, so a failed attempt leaves it null.
    if (!stream)
        stream = std::make_unique<std::ofstream>(openOutputFile(logFilePath(), true));
    return *stream;
}

void closeLog()
{
    stream.reset();
}

void writeLogLine(std::ostream& stream, std::string_view text)
{
    stream << text;
    if (text.empty() || text.back() != '\n')
        stream << '\n';
    stream.flush();
}

void log(std::string_view text)
{
    writeLogLine(logStream(), text);
}

std::ofstream openOutputFile(const std::string& path, bool append)
{
    std::ofstream stream(path, append ? std::ios::app : std::ios::trunc);
    if (!stream)
        throw std::runtime_error("Failed to open file: " + path);
    return stream;
}

std::string systemErrorText(int code)
{
    char buffer[256];
    // The GNU form of strerror_r returns the text, which need not lie in the buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

std::string programFolder()
{
    return OperatingSystem::getCurrentExecutableDirectory();
}

} // namespace bv::upgrader
