#include "BVGui/GraphicsLayouts/GraphicsBoxLayoutItemCfg.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsBoxLayoutItemCfg>
    boxLayoutRegistrar(GraphicsBoxLayoutItemCfg::className());

} // namespace

void GraphicsBoxLayoutItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GraphicsItemCfg::addToJsonObject(object, allocator);
    const auto writeEntry = [](json::Writer& writer, const Entry& entry) {
        writer.add("Stretch", entry.stretch).add("Item", entry.item);
    };
    json::Writer(object, allocator)
        .addObjects("Items", m_items, writeEntry)
        .add("Orientation", toString(m_orientation));
}

void GraphicsBoxLayoutItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    m_items.clear();
    GraphicsItemCfg::setFromJsonObject(object);
    m_orientation = stringToOrientation(json::getString(object, "Orientation"));

    const ConstJsonArray entries = json::getArray(object, "Items");
    for (size_t index = 0; index < entries.Size(); ++index) {
        const ConstJsonObject entry = json::getObject(entries, index);
        const JsonValue* item = json::find(entry, "Item");
        if (!item) {
            BV_LOG_ERROR("Invalid item entry");
            return;
        }

        if (item->IsNull())
            addStrech(json::getInt(entry, "Stretch"));
        else if (!item->IsObject())
            BV_LOG_ERROR("Invalid JSON Object type");
        else if (auto child = GraphicsItemCfgFactory::create(item->GetObject()))
            addChildItem(std::move(child), json::getInt(entry, "Stretch"));
    }
}

} // namespace bv
