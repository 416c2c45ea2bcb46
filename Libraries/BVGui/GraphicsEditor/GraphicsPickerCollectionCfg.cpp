#include "BVGui/GraphicsEditor/GraphicsPickerCollectionCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"

#include <algorithm>

namespace bv {

namespace {

template <typename Named>
Named* findNamed(std::list<Named>& list, const std::string& name)
{
    const auto found = std::ranges::find(list, name, &Named::getName);
    return found != list.end() ? &*found : nullptr;
}

/// Goes on past entries that are no objects, which json::Reader does not.
template <typename Record>
void readEveryEntry(const ConstJsonArray& array, std::list<Record>& records)
{
    for (size_t index = 0; index < array.Size(); ++index)
        records.push_back(json::get<Record>(array, index));
}

} // namespace

void GraphicsPickerCollectionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Title", m_title)
        .add("Collections", m_collections)
        .add("Items", m_items);
}

void GraphicsPickerCollectionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    clear();
    json::Reader(object).read("Name", m_name).read("Title", m_title);
    readEveryEntry(json::getArray(object, "Collections"), m_collections);
    readEveryEntry(json::getArray(object, "Items"), m_items);
}

GraphicsPickerCollectionCfg& GraphicsPickerCollectionCfg::addChildCollection(GraphicsPickerCollectionCfg child)
{
    GraphicsPickerCollectionCfg* held = findNamed(m_collections, child.getName());
    if (!held)
        return m_collections.emplace_back(std::move(child));
    held->mergeWith(std::move(child));
    return *held;
}

GraphicsPickerItemInfo& GraphicsPickerCollectionCfg::addItem(GraphicsPickerItemInfo item)
{
    GraphicsPickerItemInfo* held = findNamed(m_items, item.getName());
    if (!held)
        return m_items.emplace_back(std::move(item));
    BV_LOG_WARNING("Item already exists { \"ItemName\": \"" + item.getName() + "\" }. Ignoring...");
    return *held;
}

void GraphicsPickerCollectionCfg::mergeWith(GraphicsPickerCollectionCfg other)
{
    for (GraphicsPickerCollectionCfg& child : other.m_collections)
        addChildCollection(std::move(child));
    for (GraphicsPickerItemInfo& item : other.m_items) {
        if (!findNamed(m_items, item.getName()))
            m_items.push_back(std::move(item));
    }
}

void GraphicsPickerCollectionCfg::clear()
{
    m_collections.clear();
    m_items.clear();
}

bool GraphicsPickerCollectionCfg::isEmpty() const
{
    return m_items.empty() && std::ranges::all_of(m_collections, &GraphicsPickerCollectionCfg::isEmpty);
}

} // namespace bv
