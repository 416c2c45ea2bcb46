/*
 * Converts orientations to and from their names through one table, and throws on a miss.
 */
#include "BVGui/Types/Orientation.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* orientationComplaint = "Unknown Orientation provided";

constexpr auto orientationTexts = makeEnumTexts<Orientation>({
    {Orientation::Horizontal, "Horizontal"},
    {Orientation::Vertical, "Vertical"},
});

} // namespace

std::string toString(Orientation orientation)
{
    if (const auto text = orientationTexts.findText(orientation))
        return std::string(*text);
    // An unlisted value 7 is logged as: Unknown Orientation provided: "7". The exception leaves
    // the number out.
    refuseName(orientationComplaint, ": " + inQuotes(numberOf(orientation)));
}

Orientation stringToOrientation(std::string_view text)
{
    if (const auto orientation = orientationTexts.findValue(text))
        return *orientation;
    // Does not return, so the function needs no result after it.
    refuseName(orientationComplaint, ": " + inQuotes(text));
}

} // namespace bv
