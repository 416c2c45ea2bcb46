/*
 * Converts sort orders to and from their names, with Ascending as the answer to a miss.
 */
#include "BVGui/Types/SortOrder.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto sortOrderTexts = makeEnumTexts<SortOrder>({
    {SortOrder::Ascending, "Ascending"},
    {SortOrder::Descending, "Descending"},
});
// Ascending must keep its row, because toText looks up its name there.
constexpr EnumNames sortOrderNames{sortOrderTexts, "Unknown sort order", SortOrder::Ascending};

} // namespace

std::string toString(SortOrder order)
{
    return sortOrderNames.toText(order);
}

SortOrder stringToSortOrder(std::string_view text)
{
    return sortOrderNames.toValue(text);
}

} // namespace bv
