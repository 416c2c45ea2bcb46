/*
 * Turns the filters of a table view into JSON text and back; reading appends one filter per array
 * element, in order.
 */
#include "BVModelEntities/Interfaces/TableFilters.h"

#include "BVCore/Json/Json.h"

namespace bv {

std::string TableFilters::toText(const std::list<ValueComparisonDescription>& filters)
{
    return JsonDocument::of(filters).toJson();
}

bool TableFilters::fromText(const std::string& text, std::list<ValueComparisonDescription>& filters)
{
    filters.clear();

    JsonDocument array;
    // An empty text also ends here, but returns true: it means no filters.
    if (!array.fromJson(text) || !array.IsArray())
        return text.empty();

    for (rapidjson::SizeType index = 0; index < array.Size(); ++index)
        filters.emplace_back().setFromJsonObject(json::getObject(array, index));
    return true;
}

} // namespace bv
