#pragma once

#include "BVToolLink/Export.h"

#include <string>
#include <string_view>

namespace bv::toolLink {

/// What follows the last "\" or "/" of a path written on any desktop, a drive such as "C:" not counted. A path that
/// ends in a separator has an empty last component.
BV_TOOL_LINK_EXPORT std::string lastPathComponent(std::string_view path);

/// The last component without its extension, cut at a ":" (a stream name). The extension begins at the last ".",
/// unless that dot is the name's first character; "." and ".." have none.
BV_TOOL_LINK_EXPORT std::string fileStem(std::string_view path);

} // namespace bv::toolLink
