#include "BVWidgets/Base/SelectionInformation.h"

#include "BVCore/Json/Json.h"

#include <algorithm>

namespace bv {

template <>
struct json::FieldTable<SelectionInformation> {
    static constexpr std::tuple fields{Field{"UIDs", &SelectionInformation::m_items}};
};

void SelectionInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SelectionInformation::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void SelectionInformation::setSelectedNavigationItems(std::list<UID> items)
{
    m_items = std::move(items);
    m_items.unique();
}

void SelectionInformation::addSelectedNavigationItems(std::list<UID>&& items)
{
    m_items.splice(m_items.end(), items);
    m_items.unique();
}

void SelectionInformation::removeSelectedNavigationItem(UID item)
{
    if (const auto found = std::ranges::find(m_items, item); found != m_items.end())
        m_items.erase(found);
}

} // namespace bv
