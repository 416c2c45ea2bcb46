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

void TableHeaderItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Text", m_text)
        .add("FilterEnabled", toString(m_filterBehavior))
        .add("ActiveFilters", m_activeFilters);
}

void TableHeaderItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    m_text = json::getString(object, "Text");
    m_filterBehavior = stringToFilterBehavior(json::getString(object, "FilterEnabled"));
    json::Reader(object).read("ActiveFilters", m_activeFilters);
}

} // namespace bv
