/*
 * Reduces a path to its last component, or to that component without stream name and extension,
 * with the same result on any platform because both separators are searched. fileStem builds on
 * lastPathComponent, so a drive's colon is gone before it looks for one.
 */
#include "BVToolLink/Project/FileNames.h"

#include <cctype>

namespace bv::toolLink {

namespace {

/// "C:" at the start of a path names a drive, not a file.
std::string_view withoutDrive(std::string_view path)
{
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        path.remove_prefix(2);
    return path;
}

} // namespace

std::string lastPathComponent(std::string_view path)
{
    path = withoutDrive(path);
    const size_t separator = path.find_last_of("\\/");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string fileStem(std::string_view path)
{
    std::string name = lastPathComponent(path);
    if (const size_t colon = name.find(':'); colon != std::string::npos)
        name.resize(colon);
    if (name == "." || name == "..")
        return name;
    // Searched after the cut at the colon: "data.raw:stream" becomes "data.raw", then "data".
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot != 0)
        name.resize(dot);
    return name;
}

} // namespace bv::toolLink
