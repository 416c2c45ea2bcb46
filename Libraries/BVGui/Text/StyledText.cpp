/*
 * Converts colour references and substitution tokens to and from text. Each enum has one table
 * that serves both directions, wrapped with a complaint and a fallback value for input that the
 * table lacks.
 */
#include "BVGui/Text/StyledText.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto colorTexts = makeEnumTexts<StyledText::ColorReference>({
    {StyledText::Default, "Default"},
    {StyledText::Highlight, "Highlight"},
    {StyledText::LightHighlight, "LightHighlight"},
    {StyledText::Comment, "Comment"},
    {StyledText::Warning, "Warning"},
    {StyledText::Error, "Error"},
});
// A colour that is not in the table becomes `Default`, so text with an unknown colour name remains
// displayable.
constexpr EnumNames colorNames{colorTexts, "Unknown ColorReference", StyledText::Default};

// The builder puts these texts between `$(` and `)`, so they are part of the text's content and
// not just labels.
constexpr auto tokenTexts = makeEnumTexts<StyledText::SubstitutionToken>({
    {StyledText::NoToken, ""},
    {StyledText::DATE_YYYYMMDD, "DATE_YYYYMMDD"},
    {StyledText::TIME_HHMMSS, "TIME_HHMMSS"},
    {StyledText::TIME_HHMMSSZZZZ, "TIME_HHMMSSZZZZ"},
});
// The fallback is `NoToken`, which stands for no substitution.
constexpr EnumNames tokenNames{tokenTexts, "Unknown substitution token", StyledText::NoToken};

} // namespace

std::string StyledText::toString(ColorReference color)
{
    return colorNames.toText(color);
}

StyledText::ColorReference StyledText::stringToColorReference(std::string_view text)
{
    return colorNames.toValue(text);
}

std::string StyledText::toString(SubstitutionToken token)
{
    return tokenNames.toText(token);
}

StyledText::SubstitutionToken StyledText::stringToSubstitutionToken(std::string_view text)
{
    return tokenNames.toValue(text);
}

} // namespace bv
