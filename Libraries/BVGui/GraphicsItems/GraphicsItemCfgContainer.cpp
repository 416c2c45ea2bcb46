#include "BVGui/GraphicsItems/GraphicsItemCfgContainer.h"

#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

void GraphicsItemCfgContainer::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Item", m_item);
}

void GraphicsItemCfgContainer::setFromJsonObject(const ConstJsonObject& object)
{
    if (!json::exists(object, "Item"))
        BV_LOG_ERROR("Graphics item member missing");
    else if (json::isNull(object, "Item"))
        replace(nullptr);
    else
        replace(GraphicsItemCfgFactory::create(json::getObject(object, "Item")));
}

} // namespace bv
