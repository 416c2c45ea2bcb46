#pragma once

#include "BVToolBridge/Export.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Paths of a local tool project. They are UTF-8 texts with "/" between folders; a "\" is an ordinary character of a
/// name here.
namespace bv::toolBridge {

/// The local file name up to its last ".". Throws std::runtime_error with the prefix and the name unless that dot lies
/// in the last component, after its first character.
BV_TOOL_BRIDGE_EXPORT std::string getBaseName(const std::string& localFileName, const std::string& errorPrefix);

/// The text after the last "/", or all of it.
BV_TOOL_BRIDGE_EXPORT std::string lastComponent(std::string_view path);
/// The text before the last "/"; empty when there is none.
BV_TOOL_BRIDGE_EXPORT std::string parentFolder(std::string_view path);
/// The text after the first "/", or all of it.
BV_TOOL_BRIDGE_EXPORT std::string dropFirstComponent(std::string_view path);

/// Whether a name from outside can stand as one folder or file name: not empty, ".", ".." and without "/" or NUL.
BV_TOOL_BRIDGE_EXPORT bool isSingleComponent(std::string_view name);
/// Whether a path from outside stays below the folder it is joined to: relative, and each component a single one.
BV_TOOL_BRIDGE_EXPORT bool isInnerPath(std::string_view path);
/// Throws std::runtime_error naming what the text is, unless it is a single component.
BV_TOOL_BRIDGE_EXPORT void requireSingleComponent(std::string_view name, const std::string& what);

/// Copies a file over any earlier one and gives the copy the source's modification time, to the nanosecond.
/// Throws std::filesystem::filesystem_error.
BV_TOOL_BRIDGE_EXPORT void copyFileWithTime(const std::filesystem::path& source, const std::filesystem::path& target);

/// True when the two differ in size or content, or when one of them cannot be read.
BV_TOOL_BRIDGE_EXPORT bool filesDiffer(const std::filesystem::path& first, const std::filesystem::path& second);

/// The bytes of a file. Throws std::runtime_error "Unable to read file: " + path.
BV_TOOL_BRIDGE_EXPORT std::string readWholeFile(const std::filesystem::path& path);
/// Creates or replaces a file, checking the open, every write and the close. Throws std::runtime_error.
BV_TOOL_BRIDGE_EXPORT void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

/// The regular files below a folder, relative to it with "/", in byte order. Links to folders are not entered.
BV_TOOL_BRIDGE_EXPORT std::vector<std::string> listFilesBelow(const std::filesystem::path& folder);

} // namespace bv::toolBridge
