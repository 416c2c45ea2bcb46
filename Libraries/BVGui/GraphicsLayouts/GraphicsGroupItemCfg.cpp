/*
 * Registers the group with the factory and maps it to JSON as the common item fields plus its list
 * of children, which the factory's list helpers write and read.
 */
#include "BVGui/GraphicsLayouts/GraphicsGroupItemCfg.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

namespace {

const GraphicsItemCfgFactoryRegistrar<GraphicsGroupItemCfg> groupRegistrar(GraphicsGroupItemCfg::className());

} // namespace

template <>
struct json::FieldTable<GraphicsGroupItemCfg> {
    // Children go through the factory again, so a group may hold further groups to any depth the
    // data gives.
    static constexpr std::tuple fields{BaseFields<GraphicsItemCfg>{},
                                       CustomField{"Items", &GraphicsGroupItemCfg::m_items,
                                                   GraphicsItemCfgFactory::writeItems,
                                                   GraphicsItemCfgFactory::readItems}};
};

void GraphicsGroupItemCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsGroupItemCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

void GraphicsGroupItemCfg::addItem(std::unique_ptr<GraphicsItemCfg> item)
{
    // readItems() skips null as well, so neither way of filling the list puts an empty entry in
    // it.
    if (item)
        m_items.emplace_back(std::move(item));
}

} // namespace bv
