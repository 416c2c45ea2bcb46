#pragma once

#include "BVGui/Style/ColorStyleValueEntry.h"
#include "BVWidgets/Style/GlobalColorStyle.h"

namespace bv {

/// The brush of a colour role in the current style. Ask anew for every paint, since the style can change.
inline QBrush currentBrush(ColorStyleValueEntry role)
{
    return GlobalColorStyle::instance().getCurrentStyle().getValue(role).toBrush();
}

} // namespace bv
