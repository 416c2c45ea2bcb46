#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// The encoding of image bytes.
enum class ImageFileFormat { PNG, JPEG, SVG };

/// Both conversions log what they do not know and fall back to `PNG`.
BV_GUI_EXPORT std::string toString(ImageFileFormat format);
BV_GUI_EXPORT ImageFileFormat stringToImageFileFormat(std::string_view text);

} // namespace bv
