#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// The axis along which a layout or a control extends.
enum class Orientation { Horizontal, Vertical };

/// Both conversions log what they do not know and throw std::runtime_error.
BV_GUI_EXPORT std::string toString(Orientation orientation);
BV_GUI_EXPORT Orientation stringToOrientation(std::string_view text);

} // namespace bv
