#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bv::host {

bool isValidUtf8(std::string_view text);

/// Changes ASCII letters only, whatever the locale.
std::string toLowerCase(std::string_view text);

/// Without the spaces and control characters at both ends.
std::string_view trimmed(std::string_view text);

/// Keeps empty pieces, so there is always at least one.
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace bv::host
