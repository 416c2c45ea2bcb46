#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

void GraphicsScenePackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Name", m_name).add("Items", m_items).add("PickerKey", m_pickerKey);
}

void GraphicsScenePackage::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Name", m_name).read("PickerKey", m_pickerKey);
    m_items.clear();
    for (const ConstJsonObject& item : json::getObjectList(object, "Items"))
        addItem(GraphicsItemCfgFactory::create(item));
}

void GraphicsScenePackage::addItem(std::unique_ptr<GraphicsItemCfg> item)
{
    if (item)
        m_items.emplace_back(std::move(item));
}

} // namespace bv
