#pragma once

#include <string>
#include <utility>
#include <vector>

// The indented, JSON-like texts of debugInformation. The prefix is the indentation of the enclosing object.
namespace rbeCore::debugText {

std::string object(const std::string& prefix, const std::vector<std::pair<const char*, std::string>>& members);
std::string array(const std::string& prefix, const std::vector<std::string>& entries);
std::string quoted(std::string_view text);

} // namespace rbeCore::debugText
