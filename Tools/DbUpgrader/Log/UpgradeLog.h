#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace bv::upgrader {

/// The path of the log file, "./DbUpgrader.log" until the command line names a folder. Set it before the first line.
std::string& logFilePath();

/// The log, opened for appending at the first call. Throws std::runtime_error "Failed to open file: <path>" when it
/// cannot be opened; the next call tries again.
std::ostream& logStream();

/// The next line opens the log again, at the path that is set then.
void closeLog();

/// Writes the text, and a line feed unless it ends with one, and flushes, so that a crash loses no line.
void writeLogLine(std::ostream& stream, std::string_view text);

/// Shorthand for writing one line to the log.
void log(std::string_view text);

/// Throws std::runtime_error "Failed to open file: <path>".
std::ofstream openOutputFile(const std::string& path, bool append);

/// The system's text for an error number. Exit codes of programs are no error numbers and are logged as numbers.
std::string systemErrorText(int code);

/// The folder of this program, without a final "/".
std::string programFolder();

} // namespace bv::upgrader
