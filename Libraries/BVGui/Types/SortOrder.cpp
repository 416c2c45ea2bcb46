#include "BVGui/Types/SortOrder.h"

#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto names = makeEnumNames<SortOrder>("Unknown sort order", SortOrder::Ascending,
                                                {
                                                    {SortOrder::Ascending, "Ascending"},
                                                    {SortOrder::Descending, "Descending"},
                                                });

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
