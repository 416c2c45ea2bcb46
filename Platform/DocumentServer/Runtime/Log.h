#pragma once

#include <filesystem>
#include <string_view>

namespace bv::docserver {

/// Sends the log to a file instead of the standard output. Throws when the file cannot be opened.
void openLog(const std::filesystem::path& path, bool append);

/// Writes one line with the time. Control characters, which a client may have sent, are replaced.
void log(std::string_view text);

} // namespace bv::docserver
