#pragma once

#include "BVGui/Export.h"

#include <list>
#include <string>
#include <string_view>

namespace bv {

/// Where a child rectangle lies inside its parent.
enum class Alignment { Center, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, TopLeft };

/// Both conversions log what they do not know and throw std::runtime_error.
BV_GUI_EXPORT std::string toString(Alignment alignment);
BV_GUI_EXPORT Alignment stringToAlignment(std::string_view text);

BV_GUI_EXPORT std::list<std::string> getAllAlignmentStringList();

} // namespace bv
