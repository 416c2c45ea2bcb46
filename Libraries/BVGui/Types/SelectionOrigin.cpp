#include "BVGui/Types/SelectionOrigin.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto names = makeEnumNames<SelectionOrigin>("Unknown selection origin", SelectionOrigin::Custom,
                                                      {
                                                          {SelectionOrigin::User, "User"},
                                                          {SelectionOrigin::View, "View"},
                                                          {SelectionOrigin::Custom, "Custom"},
                                                      });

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
