#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsScenePackage> {
    static constexpr std::tuple fields{Field{"Name", &GraphicsScenePackage::m_name},
                                       CustomField{"Items", &GraphicsScenePackage::m_items,
                                                   GraphicsItemCfgFactory::writeItems,
                                                   GraphicsItemCfgFactory::readItems},
                                       Field{"PickerKey", &GraphicsScenePackage::m_pickerKey}};
    // The items are read last.
    static constexpr std::array readOrder{0, 2, 1};
};

void GraphicsScenePackage::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsScenePackage::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void GraphicsScenePackage::addItem(std::unique_ptr<GraphicsItemCfg> item)
{
    if (item)
        m_items.emplace_back(std::move(item));
}

} // namespace bv
