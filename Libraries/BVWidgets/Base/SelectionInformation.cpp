#include "BVWidgets/Base/SelectionInformation.h"

#include "BVCore/Json/Json.h"

#include <algorithm>

namespace bv {

void SelectionInformation::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("UIDs", m_items);
}

void SelectionInformation::setFromJsonObject(const ConstJsonObject& object)
{
    m_items = json::getUInt64List(object, "UIDs");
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
