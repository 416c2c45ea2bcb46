#include "BVGui/GraphicsEditor/GraphicsPickerCollectionCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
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

template <>
struct json::FieldTable<GraphicsPickerCollectionCfg> {
    using Collection = GraphicsPickerCollectionCfg;
    template <typename Record>
    static constexpr auto readEveryEntryOf =
        [](const ConstJsonObject& object, const char* key, std::list<Record>& records) {
            records.clear();
            readEveryEntry(getArray(object, key), records);
        };
    static constexpr auto writeList = [](Writer& writer, const char* key, const auto& records) {
        writer.add(key, records);
    };
    static constexpr std::tuple fields{
        Field{"Name", &Collection::m_name}, Field{"Title", &Collection::m_title},
        CustomField{"Collections", &Collection::m_collections, writeList, readEveryEntryOf<Collection>},
        CustomField{"Items", &Collection::m_items, writeList, readEveryEntryOf<GraphicsPickerItemInfo>}};
};

void GraphicsPickerCollectionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsPickerCollectionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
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
