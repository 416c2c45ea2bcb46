/*
 * Writes time-stamped lines to one stream for the whole process: the standard output until openLog
 * succeeds, the file from then on. One mutex guards both the switch and the writing, so lines of
 * several threads do not mix.
 */
#include "DocumentServer/Runtime/Log.h"

#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <mutex>

namespace bv::docserver {

namespace {

std::mutex logMutex;
std::ofstream logFile;

} // namespace

void openLog(const std::filesystem::path& path, bool append)
{
    const std::lock_guard lock(logMutex);
    logFile.open(path, append ? std::ios::app : std::ios::trunc);
    if (!logFile)
        throw std::runtime_error("Cannot open the log file " + path.string());
}

void log(std::string_view text)
{
    constexpr size_t maxLineLength = 1000;
    // The limit counts bytes, so a longer text is cut there, possibly inside a UTF-8 character.
    std::string line(text.substr(0, maxLineLength));
    for (char& character : line)
        if (static_cast<unsigned char>(character) < ' ')
            character = '?';

    const std::lock_guard lock(logMutex);
    std::ostream& stream = logFile.is_open() ? logFile : std::cout;
    const std::time_t now = std::time(nullptr);
    // A disk that was full may have room again.
    stream.clear();
    stream << std::put_time(std::gmtime(&now), "%FT%TZ ") << line << std::endl;
}

} // namespace bv::docserver
