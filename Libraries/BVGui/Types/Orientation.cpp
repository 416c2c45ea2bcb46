#include "BVGui/Types/Orientation.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* complaint = "Unknown Orientation provided";

constexpr auto texts = makeEnumTexts<Orientation>({
    {Orientation::Horizontal, "Horizontal"},
    {Orientation::Vertical, "Vertical"},
});

} // namespace

std::string toString(Orientation orientation)
{
    if (const auto text = texts.findText(orientation))
        return std::string(*text);
    refuseName(complaint, ": " + inQuotes(numberOf(orientation)));
}

Orientation stringToOrientation(std::string_view text)
{
    if (const auto orientation = texts.findValue(text))
        return *orientation;
    refuseName(complaint, ": " + inQuotes(text));
}

} // namespace bv
