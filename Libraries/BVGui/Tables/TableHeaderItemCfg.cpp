/*
 * Carries a table header to and from JSON through one table of fields that both the writing and
 * the reading method use, so a field listed there is handled in both directions.
 */
#include "BVGui/Tables/TableHeaderItemCfg.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

using Behavior = TableHeaderItemCfg::FilterBehavior;

constexpr auto behaviorNames =
    makeEnumNames<Behavior>("Unknown filter behavior", Behavior::None,
                            {{Behavior::None, "None"}, {Behavior::Text, "Text"}, {Behavior::Request, "Request"}});

} // namespace

std::string TableHeaderItemCfg::toString(FilterBehavior behavior)
{
    return behaviorNames.toText(behavior);
}

TableHeaderItemCfg::FilterBehavior TableHeaderItemCfg::stringToFilterBehavior(std::string_view text)
{
    return behaviorNames.toValue(text);
}

// The specialization has to stand before the two methods below that use it. The class names it as
// a friend, which gives it access to the private members.
template <>
struct json::FieldTable<TableHeaderItemCfg> {
    // "FilterEnabled" holds the name of the behavior, such as "Request", and not a boolean.
    static constexpr std::tuple fields{
        Field{"Text", &TableHeaderItemCfg::m_text},
        ConvertedField{"FilterEnabled", &TableHeaderItemCfg::m_filterBehavior,
                       [](const auto& value) { return TableHeaderItemCfg::toString(value); },
                       [](const auto& form) { return TableHeaderItemCfg::stringToFilterBehavior(form); }},
        Field{"ActiveFilters", &TableHeaderItemCfg::m_activeFilters}};
};

void TableHeaderItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void TableHeaderItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
