#include "BVGui/Types/SelectionOrigin.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto texts = makeEnumTexts<SelectionOrigin>({
    {SelectionOrigin::User, "User"},
    {SelectionOrigin::View, "View"},
    {SelectionOrigin::Custom, "Custom"},
});
constexpr EnumNames names{texts, "Unknown selection origin", SelectionOrigin::Custom};

} // namespace

std::string toString(SelectionOrigin origin)
{
    return names.toText(origin);
}

SelectionOrigin stringToSelectionOrigin(std::string_view text)
{
    return names.toValue(text);
}

} // namespace bv
