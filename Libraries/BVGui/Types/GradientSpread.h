#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// How a gradient continues beyond its ends.
enum class GradientSpread { Pad, Repeat, Reflect };

/// Both conversions log what they do not know and throw std::runtime_error.
BV_GUI_EXPORT std::string toString(GradientSpread spread);
BV_GUI_EXPORT GradientSpread stringToGradientSpread(std::string_view text);

} // namespace bv
