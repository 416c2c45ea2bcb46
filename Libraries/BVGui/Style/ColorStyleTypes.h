#pragma once

#include "BVGui/Export.h"

#include <string>
#include <string_view>

namespace bv {

// The vocabulary of colour-style files. The conversions log what they do not know and answer with a default.

/// The built-in colour styles.
enum class ColorStyleName { Bright, Dark, Blue };
BV_GUI_EXPORT std::string toString(ColorStyleName name);
BV_GUI_EXPORT ColorStyleName stringToColorStyleName(std::string_view text);

/// The kinds of value that a style-sheet base file can ask for.
enum class ColorStyleBaseFileMacro { Color, File, Int, Double };
BV_GUI_EXPORT std::string toString(ColorStyleBaseFileMacro macro);
BV_GUI_EXPORT ColorStyleBaseFileMacro stringToColorStyleBaseFileMacro(std::string_view text);

/// The sections of a colour-style file.
enum class ColorStyleFileKey { Name, Integers, Doubles, Files, Painter, Sheet };
BV_GUI_EXPORT std::string toString(ColorStyleFileKey key);
BV_GUI_EXPORT ColorStyleFileKey stringToColorStyleFileKey(std::string_view text);

/// The placeholders in a style sheet. `Root` stands for the folder of the style.
enum class ColorStyleFileMacro { Root };
BV_GUI_EXPORT std::string toString(ColorStyleFileMacro macro);
BV_GUI_EXPORT ColorStyleFileMacro stringToColorStyleFileMacro(std::string_view text);

/// The members of an entry in a colour-style file.
enum class ColorStyleFileValue { Name, Path, Value };
BV_GUI_EXPORT std::string toString(ColorStyleFileValue value);
BV_GUI_EXPORT ColorStyleFileValue stringToColorStyleFileValue(std::string_view text);

/// The integers of a colour style.
enum class ColorStyleIntegerEntry { SplitterHandleWidth, SplitterBorderRadius };
BV_GUI_EXPORT std::string toString(ColorStyleIntegerEntry entry);
BV_GUI_EXPORT ColorStyleIntegerEntry stringToColorStyleIntegerEntry(std::string_view text);

/// The floating-point numbers of a colour style.
enum class ColorStyleDoubleEntry { BorderWidth, BorderRadiusBig, BorderRadiusSmall, ToolTipOpacity };
BV_GUI_EXPORT std::string toString(ColorStyleDoubleEntry entry);
BV_GUI_EXPORT ColorStyleDoubleEntry stringToColorStyleDoubleEntry(std::string_view text);

} // namespace bv
