/*
 * Translates encodings to their names and back through one table that is searched in both
 * directions. Either search ends in the same check, which turns a miss into an exception.
 */
#include "BVCore/Text/TextEncoding.h"

#include "BVCore/Text/EnumTexts.h"

#include <stdexcept>

namespace bv {
namespace {

// UNKNOWN has an entry of its own, so it converts in both directions without an exception; only
// values and names outside this table throw.
constexpr auto names = makeEnumTexts<TextEncoding::EncodingStandard>({{TextEncoding::UTF8, "UTF-8"},
                                                                      {TextEncoding::UTF8_BOM, "UTF-8 BOM"},
                                                                      {TextEncoding::ISO88591, "ISO 8859-1"},
                                                                      {TextEncoding::UTF16_LE_BOM, "UTF-16 LE BOM"},
                                                                      {TextEncoding::UTF16_BE_BOM, "UTF-16 BE BOM"},
                                                                      {TextEncoding::UNKNOWN, "Unknown"}});

// A template because the two searches give different optional types.
template <typename T>
T require(const std::optional<T>& found)
{
    if (!found)
        throw std::runtime_error("Encoding standard not found");
    return *found;
}

} // namespace

std::string TextEncoding::getString(EncodingStandard encoding)
{
    return std::string(require(names.findText(encoding)));
}

TextEncoding::EncodingStandard TextEncoding::getType(std::string_view name)
{
    return require(names.findValue(name));
}

} // namespace bv
