#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// Whether an item keeps its preferred size or takes what its layout offers.
enum class SizePolicy { Preferred, Dynamic };

/// Both conversions log what they do not know and throw std::runtime_error.
BV_GUI_EXPORT std::string toString(SizePolicy policy);
BV_GUI_EXPORT SizePolicy stringToSizePolicy(std::string_view text);

} // namespace bv
