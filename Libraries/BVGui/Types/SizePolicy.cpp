#include "BVGui/Types/SizePolicy.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* complaint = "Unknown size policy";

constexpr auto texts = makeEnumTexts<SizePolicy>({
    {SizePolicy::Preferred, "Preferred"},
    {SizePolicy::Dynamic, "Dynamic"},
});

} // namespace

std::string toString(SizePolicy policy)
{
    if (const auto text = texts.findText(policy))
        return std::string(*text);
    refuseName(complaint);
}

SizePolicy stringToSizePolicy(std::string_view text)
{
    if (const auto policy = texts.findValue(text))
        return *policy;
    refuseName(complaint, " " + inQuotes(text));
}

} // namespace bv
