#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsBoxLayoutItemCfg>
    boxLayoutRegistrar(GraphicsBoxLayoutItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsBoxLayoutItemCfg> {
    using Entries = std::list<GraphicsBoxLayoutItemCfg::Entry>;
    // A spacer has a null item. An entry without an item ends the reading of the entries, and one whose item is of
    // another kind is passed over, each reported as the layout's own reading.
    static constexpr auto writeEntries = [](Writer& writer, const char* key, const Entries& entries) {
        writer.addObjects(key, entries, [](Writer& entry, const GraphicsBoxLayoutItemCfg::Entry& source) {
            entry.add("Stretch", source.stretch).add("Item", source.item);
        });
    };
    static constexpr auto readEntries = [](const ConstJsonObject& object, const char* key, Entries& entries) {
        const ConstJsonArray sources = getArray(object, key);
        for (size_t index = 0; index < sources.Size(); ++index) {
            const ConstJsonObject source = getObject(sources, index);
            const JsonValue* item = find(source, "Item");
            if (!item) {
                BV_LOG_AS("bv::GraphicsBoxLayoutItemCfg::setFromJsonObject", ERROR_LOG, "Invalid item entry");
                return;
            }
            if (item->IsNull())
                entries.push_back({ClonePtr<GraphicsItemCfg>(), getInt(source, "Stretch")});
            else if (!item->IsObject())
                BV_LOG_AS("bv::GraphicsBoxLayoutItemCfg::setFromJsonObject", ERROR_LOG, "Invalid JSON Object type");
            else if (auto child = GraphicsItemCfgFactory::create(item->GetObject()))
                entries.push_back({std::move(child), getInt(source, "Stretch")});
        }
    };
    static constexpr std::tuple fields{
        BaseFields<GraphicsItemCfg>{},
        CustomField{"Items", &GraphicsBoxLayoutItemCfg::m_items, writeEntries, readEntries},
        ConvertedField{"Orientation", &GraphicsBoxLayoutItemCfg::m_orientation,
                       [](Orientation orientation) { return toString(orientation); },
                       [](const std::string& text) { return stringToOrientation(text); }}};
    static constexpr std::array readOrder{0, 2, 1};
};

void GraphicsBoxLayoutItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsBoxLayoutItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    // Nothing of the entries before is left, even when the reading fails.
    m_items.clear();
    json::readFields(object, *this);
}

} // namespace bv
