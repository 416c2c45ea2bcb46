#include "BVGui/Style/ColorStyleTypes.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto styleNames = makeEnumNames<ColorStyleName>("Unknown ColorStyleName", ColorStyleName::Bright,
                                                          {
                                                              {ColorStyleName::Bright, "Bright"},
                                                              {ColorStyleName::Dark, "Dark"},
                                                              {ColorStyleName::Blue, "Blue"},
                                                          });

constexpr auto baseFileMacroNames =
    makeEnumNames<ColorStyleBaseFileMacro>("Unknown ColorStyleBaseFileMacro", ColorStyleBaseFileMacro::Color,
                                           {
                                               {ColorStyleBaseFileMacro::Color, "color"},
                                               {ColorStyleBaseFileMacro::File, "file"},
                                               {ColorStyleBaseFileMacro::Int, "int"},
                                               {ColorStyleBaseFileMacro::Double, "double"},
                                           });

constexpr auto fileKeyNames = makeEnumNames<ColorStyleFileKey>("Unknown ColorStyleFileKey", ColorStyleFileKey::Name,
                                                               {
                                                                   {ColorStyleFileKey::Name, "name:"},
                                                                   {ColorStyleFileKey::Integers, "integers:"},
                                                                   {ColorStyleFileKey::Doubles, "doubles:"},
                                                                   {ColorStyleFileKey::Files, "files:"},
                                                                   {ColorStyleFileKey::Painter, "painter:"},
                                                                   {ColorStyleFileKey::Sheet, "sheet:"},
                                                               });

constexpr auto fileMacroNames =
    makeEnumNames<ColorStyleFileMacro>("Unknown ColorStyleFileMacro", ColorStyleFileMacro::Root,
                                       {
                                           {ColorStyleFileMacro::Root, "%root%"},
                                       });

constexpr auto fileValueNames =
    makeEnumNames<ColorStyleFileValue>("Unknown ColorStyleFileValue", ColorStyleFileValue::Name,
                                       {
                                           {ColorStyleFileValue::Name, "Name"},
                                           {ColorStyleFileValue::Path, "Path"},
                                           {ColorStyleFileValue::Value, "Value"},
                                       });

constexpr auto integerEntryNames =
    makeEnumNames<ColorStyleIntegerEntry>("Unknown ColorStyleIntegerEntry", ColorStyleIntegerEntry::SplitterHandleWidth,
                                          {
                                              {ColorStyleIntegerEntry::SplitterHandleWidth, "Splitter Handle Width"},
                                              {ColorStyleIntegerEntry::SplitterBorderRadius, "Splitter Border Radius"},
                                          });

constexpr auto doubleEntryNames =
    makeEnumNames<ColorStyleDoubleEntry>("Unknown ColorStyleDoubleEntry", ColorStyleDoubleEntry::BorderRadiusBig,
                                         {
                                             {ColorStyleDoubleEntry::BorderWidth, "Border Width"},
                                             {ColorStyleDoubleEntry::BorderRadiusBig, "Border Radius Big"},
                                             {ColorStyleDoubleEntry::BorderRadiusSmall, "Border Radius Small"},
                                             {ColorStyleDoubleEntry::ToolTipOpacity, "ToolTip Opacity"},
                                         });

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
