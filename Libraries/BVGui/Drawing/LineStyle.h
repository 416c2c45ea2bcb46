#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

// The conversions log what they do not know and fall back to the style of a default pen.

/// The dash pattern of a line.
enum class LineStyle { None, Solid, Dashed, Dotted, DashDot, DashDotDot };
BV_GUI_EXPORT std::string toString(LineStyle style);
BV_GUI_EXPORT LineStyle stringToLineStyle(std::string_view text);

/// The shape of the ends of a line.
enum class LineCapStyle { Flat, Square, Round };
BV_GUI_EXPORT std::string toString(LineCapStyle style);
BV_GUI_EXPORT LineCapStyle stringToCapStyle(std::string_view text);

/// The shape of the corners of a line. `Miter` is stored as "Milter".
enum class LineJoinStyle { Miter, Bevel, Round, SvgMiter };
BV_GUI_EXPORT std::string toString(LineJoinStyle style);
BV_GUI_EXPORT LineJoinStyle stringToJoinStyle(std::string_view text);

} // namespace bv
