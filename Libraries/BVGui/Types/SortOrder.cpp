#include "BVGui/Types/SortOrder.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto texts = makeEnumTexts<SortOrder>({
    {SortOrder::Ascending, "Ascending"},
    {SortOrder::Descending, "Descending"},
});
constexpr EnumNames names{texts, "Unknown sort order", SortOrder::Ascending};

} // namespace

std::string toString(SortOrder order)
{
    return names.toText(order);
}

SortOrder stringToSortOrder(std::string_view text)
{
    return names.toValue(text);
}

} // namespace bv
