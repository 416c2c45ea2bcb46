/*
 * Converts size policies to and from their names through one table, and throws on a miss.
 */
#include "BVGui/Types/SizePolicy.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr const char* sizePolicyComplaint = "Unknown size policy";

constexpr auto sizePolicyTexts = makeEnumTexts<SizePolicy>({
    {SizePolicy::Preferred, "Preferred"},
    {SizePolicy::Dynamic, "Dynamic"},
});

} // namespace

std::string toString(SizePolicy policy)
{
    if (const auto text = sizePolicyTexts.findText(policy))
        return std::string(*text);
    refuseName(sizePolicyComplaint);
}

SizePolicy stringToSizePolicy(std::string_view text)
{
    if (const auto policy = sizePolicyTexts.findValue(text))
        return *policy;
    // The rejected text is logged in quotes, while the exception carries only the complaint.
    refuseName(sizePolicyComplaint, " " + inQuotes(text));
}

} // namespace bv
