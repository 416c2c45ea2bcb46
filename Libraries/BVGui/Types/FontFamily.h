#pragma once

#include "BVGui/Export.h"

#include <list>
#include <string>
#include <string_view>

namespace bv {

/// The font families that users choose from. The names are stored as they are; the widgets map them to installed fonts.
enum class FontFamily {
    Arial,
    ComicSansMS,
    Consolas,
    CourierNew,
    Georgia,
    Helvetica,
    Impact,
    Palatino,
    TimesNewRoman,
    TrebuchetMS,
    Verdana,
};

/// Both conversions log what they do not know and throw std::runtime_error.
BV_GUI_EXPORT std::string toString(FontFamily family);
BV_GUI_EXPORT FontFamily stringToFontFamily(std::string_view text);

BV_GUI_EXPORT std::list<std::string> getAllFontFamilyStringList();

} // namespace bv
