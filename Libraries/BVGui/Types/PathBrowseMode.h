#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// What the dialog of a path input asks for.
enum class PathBrowseMode { ReadFile, WriteFile, Directory };

/// Both conversions log what they do not know and fall back to `ReadFile`.
BV_GUI_EXPORT std::string toString(PathBrowseMode mode);
BV_GUI_EXPORT PathBrowseMode stringToPathBrowseMode(std::string_view text);

} // namespace bv
