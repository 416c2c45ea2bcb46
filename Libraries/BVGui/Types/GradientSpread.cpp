/*
 * Converts gradient spreads to and from their names through one table, and throws on a miss.
 */
#include "BVGui/Types/GradientSpread.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* gradientSpreadComplaint = "Unknown gradient spread";

constexpr auto gradientSpreadTexts = makeEnumTexts<GradientSpread>({
    {GradientSpread::Pad, "Pad"},
    {GradientSpread::Repeat, "Repeat"},
    {GradientSpread::Reflect, "Reflect"},
});

} // namespace

std::string toString(GradientSpread spread)
{
    if (const auto text = gradientSpreadTexts.findText(spread))
        return std::string(*text);
    refuseName(gradientSpreadComplaint);
}

GradientSpread stringToGradientSpread(std::string_view text)
{
    if (const auto spread = gradientSpreadTexts.findValue(text))
        return *spread;
    // The log entry includes the quoted text, but the exception says only "Unknown gradient
    // spread", so handlers cannot read the text from it.
    refuseName(gradientSpreadComplaint, " " + inQuotes(text));
}

} // namespace bv
