#pragma once

#include "BVColorStyles/ColorStyleDefinition.h"
#include "BVColorStyles/Export.h"
#include "BVGui/Style/ColorStyleTypes.h"

namespace bv {

/// One of the system's own styles, with every entry that a colour style has.
BV_COLOR_STYLES_EXPORT ColorStyleDefinition getBuiltInColorStyle(ColorStyleName name);

} // namespace bv
