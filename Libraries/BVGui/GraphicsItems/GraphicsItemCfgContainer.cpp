#include "BVGui/GraphicsItems/GraphicsItemCfgContainer.h"

#include "BVCore/Json/JsonFields.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

template <>
struct json::FieldTable<GraphicsItemCfgContainer> {
    using Item = ClonePtr<GraphicsItemCfg>;
    // Null stands for no item; a missing member is reported as the container's own reading, and changes nothing.
    static constexpr auto writeItem = [](Writer& writer, const char* key, const Item& item) { writer.add(key, item); };
    static constexpr auto readItem = [](const ConstJsonObject& object, const char* key, Item& item) {
        if (!exists(object, key))
            BV_LOG_AS("bv::GraphicsItemCfgContainer::setFromJsonObject", ERROR_LOG, "Graphics item member missing");
        else if (isNull(object, key))
            item = std::unique_ptr<GraphicsItemCfg>();
        else
            item = GraphicsItemCfgFactory::create(getObject(object, key));
    };
    static constexpr std::tuple fields{CustomField{"Item", &GraphicsItemCfgContainer::m_item, writeItem, readItem}};
};

void GraphicsItemCfgContainer::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GraphicsItemCfgContainer::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
