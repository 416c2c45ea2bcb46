#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// Who changed a selection.
enum class SelectionOrigin { User, View, Custom };

/// Both conversions log what they do not know and fall back to `Custom`.
BV_GUI_EXPORT std::string toString(SelectionOrigin origin);
BV_GUI_EXPORT SelectionOrigin stringToSelectionOrigin(std::string_view text);

} // namespace bv
