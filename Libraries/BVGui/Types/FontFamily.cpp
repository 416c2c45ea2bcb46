/*
 * Converts font families to and from their names through one table, and throws on what the table
 * lacks.
 */
#include "BVGui/Types/FontFamily.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* fontFamilyComplaint = "Unknown font family provided";

// Both conversions and the list of names read this table, so a family without a row makes toString
// throw and is not offered.
constexpr auto fontFamilyTexts = makeEnumTexts<FontFamily>({
    {FontFamily::Arial, "Arial"},
    {FontFamily::ComicSansMS, "ComicSansMS"},
    {FontFamily::Consolas, "Consolas"},
    {FontFamily::CourierNew, "CourierNew"},
    {FontFamily::Georgia, "Georgia"},
    {FontFamily::Helvetica, "Helvetica"},
    {FontFamily::Impact, "Impact"},
    {FontFamily::Palatino, "Palatino"},
    {FontFamily::TimesNewRoman, "TimesNewRoman"},
    {FontFamily::TrebuchetMS, "TrebuchetMS"},
    {FontFamily::Verdana, "Verdana"},
});

} // namespace

std::string toString(FontFamily family)
{
    if (const auto text = fontFamilyTexts.findText(family))
        return std::string(*text);
    // Never returns, so no return statement has to follow. The number of the value is not logged
    // here.
    refuseName(fontFamilyComplaint);
}

FontFamily stringToFontFamily(std::string_view text)
{
    if (const auto family = fontFamilyTexts.findValue(text))
        return *family;
    refuseName(fontFamilyComplaint, ": " + inQuotes(text));
}

std::list<std::string> getAllFontFamilyStringList()
{
    return listTexts(fontFamilyTexts);
}

} // namespace bv
