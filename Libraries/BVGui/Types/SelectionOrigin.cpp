/*
 * Converts selection origins to and from their names, with Custom as the answer to a miss.
 */
#include "BVGui/Types/SelectionOrigin.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto selectionOriginTexts = makeEnumTexts<SelectionOrigin>({
    {SelectionOrigin::User, "User"},
    {SelectionOrigin::View, "View"},
    {SelectionOrigin::Custom, "Custom"},
});
// The fallback needs its row in the table above, since toText reads its name from there.
constexpr EnumNames selectionOriginNames{selectionOriginTexts, "Unknown selection origin", SelectionOrigin::Custom};

} // namespace

std::string toString(SelectionOrigin origin)
{
    return selectionOriginNames.toText(origin);
}

SelectionOrigin stringToSelectionOrigin(std::string_view text)
{
    return selectionOriginNames.toValue(text);
}

} // namespace bv
