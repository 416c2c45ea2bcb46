/*
 * Gives each of the seven enums of the colour-style format a conversion to text and one from text.
 * Each enum has its own table and a name object built on it with a message and a default, and its
 * two functions only forward to that object. The toString overloads are told apart by their
 * argument, while the functions that read text carry the enum in their names, since C++ cannot
 * overload on the return type alone. The enums share no data, so a change to one table leaves the
 * other conversions as they are.
 */
#include "BVGui/Style/ColorStyleTypes.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto styleTexts = makeEnumTexts<ColorStyleName>({
    {ColorStyleName::Bright, "Bright"},
    {ColorStyleName::Dark, "Dark"},
    {ColorStyleName::Blue, "Blue"},
});
// An unknown style name reads as Bright, so "Green" and "Bright" give the same result.
constexpr EnumNames styleNames{styleTexts, "Unknown ColorStyleName", ColorStyleName::Bright};

// These texts are in lower case, unlike the style names above.
constexpr auto baseFileMacroTexts = makeEnumTexts<ColorStyleBaseFileMacro>({
    {ColorStyleBaseFileMacro::Color, "color"},
    {ColorStyleBaseFileMacro::File, "file"},
    {ColorStyleBaseFileMacro::Int, "int"},
    {ColorStyleBaseFileMacro::Double, "double"},
});
constexpr EnumNames baseFileMacroNames{baseFileMacroTexts, "Unknown ColorStyleBaseFileMacro",
                                       ColorStyleBaseFileMacro::Color};

// The colon belongs to the text. "sheet:" is found, whereas "sheet" is not in the table and reads
// as the default, Name.
constexpr auto fileKeyTexts = makeEnumTexts<ColorStyleFileKey>({
    {ColorStyleFileKey::Name, "name:"},
    {ColorStyleFileKey::Integers, "integers:"},
    {ColorStyleFileKey::Doubles, "doubles:"},
    {ColorStyleFileKey::Files, "files:"},
    {ColorStyleFileKey::Painter, "painter:"},
    {ColorStyleFileKey::Sheet, "sheet:"},
});
constexpr EnumNames fileKeyNames{fileKeyTexts, "Unknown ColorStyleFileKey", ColorStyleFileKey::Name};

// The percent signs are part of the text, so toString() gives the complete placeholder, ready to
// be searched for.
constexpr auto fileMacroTexts = makeEnumTexts<ColorStyleFileMacro>({
    {ColorStyleFileMacro::Root, "%root%"},
});
constexpr EnumNames fileMacroNames{fileMacroTexts, "Unknown ColorStyleFileMacro", ColorStyleFileMacro::Root};

// "Name" here is a different text from the section key "name:", and the two enums cannot be
// swapped.
constexpr auto fileValueTexts = makeEnumTexts<ColorStyleFileValue>({
    {ColorStyleFileValue::Name, "Name"},
    {ColorStyleFileValue::Path, "Path"},
    {ColorStyleFileValue::Value, "Value"},
});
constexpr EnumNames fileValueNames{fileValueTexts, "Unknown ColorStyleFileValue", ColorStyleFileValue::Name};

constexpr auto integerEntryTexts = makeEnumTexts<ColorStyleIntegerEntry>({
    {ColorStyleIntegerEntry::SplitterHandleWidth, "Splitter Handle Width"},
    {ColorStyleIntegerEntry::SplitterBorderRadius, "Splitter Border Radius"},
});
constexpr EnumNames integerEntryNames{integerEntryTexts, "Unknown ColorStyleIntegerEntry",
                                      ColorStyleIntegerEntry::SplitterHandleWidth};

constexpr auto doubleEntryTexts = makeEnumTexts<ColorStyleDoubleEntry>({
    {ColorStyleDoubleEntry::BorderWidth, "Border Width"},
    {ColorStyleDoubleEntry::BorderRadiusBig, "Border Radius Big"},
    {ColorStyleDoubleEntry::BorderRadiusSmall, "Border Radius Small"},
    {ColorStyleDoubleEntry::ToolTipOpacity, "ToolTip Opacity"},
});
// The default is the second entry of the table and not the first, so an unknown text reads as
// BorderRadiusBig, not as BorderWidth.
constexpr EnumNames doubleEntryNames{doubleEntryTexts, "Unknown ColorStyleDoubleEntry",
                                     ColorStyleDoubleEntry::BorderRadiusBig};

} // namespace

std::string toString(ColorStyleName name)
{
    return styleNames.toText(name);
}

ColorStyleName stringToColorStyleName(std::string_view text)
{
    return styleNames.toValue(text);
}

std::string toString(ColorStyleBaseFileMacro macro)
{
    return baseFileMacroNames.toText(macro);
}

ColorStyleBaseFileMacro stringToColorStyleBaseFileMacro(std::string_view text)
{
    return baseFileMacroNames.toValue(text);
}

std::string toString(ColorStyleFileKey key)
{
    return fileKeyNames.toText(key);
}

ColorStyleFileKey stringToColorStyleFileKey(std::string_view text)
{
    return fileKeyNames.toValue(text);
}

std::string toString(ColorStyleFileMacro macro)
{
    return fileMacroNames.toText(macro);
}

ColorStyleFileMacro stringToColorStyleFileMacro(std::string_view text)
{
    return fileMacroNames.toValue(text);
}

std::string toString(ColorStyleFileValue value)
{
    return fileValueNames.toText(value);
}

ColorStyleFileValue stringToColorStyleFileValue(std::string_view text)
{
    return fileValueNames.toValue(text);
}

std::string toString(ColorStyleIntegerEntry entry)
{
    return integerEntryNames.toText(entry);
}

ColorStyleIntegerEntry stringToColorStyleIntegerEntry(std::string_view text)
{
    return integerEntryNames.toValue(text);
}

std::string toString(ColorStyleDoubleEntry entry)
{
    return doubleEntryNames.toText(entry);
}

ColorStyleDoubleEntry stringToColorStyleDoubleEntry(std::string_view text)
{
    return doubleEntryNames.toValue(text);
}

} // namespace bv
