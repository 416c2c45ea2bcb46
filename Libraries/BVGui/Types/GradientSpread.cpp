#include "BVGui/Types/GradientSpread.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* complaint = "Unknown gradient spread";

constexpr auto texts = makeEnumTexts<GradientSpread>({
    {GradientSpread::Pad, "Pad"},
    {GradientSpread::Repeat, "Repeat"},
    {GradientSpread::Reflect, "Reflect"},
});

} // namespace

std::string toString(GradientSpread spread)
{
    if (const auto text = texts.findText(spread))
        return std::string(*text);
    refuseName(complaint);
}

GradientSpread stringToGradientSpread(std::string_view text)
{
    if (const auto spread = texts.findValue(text))
        return *spread;
    refuseName(complaint, " " + inQuotes(text));
}

} // namespace bv
