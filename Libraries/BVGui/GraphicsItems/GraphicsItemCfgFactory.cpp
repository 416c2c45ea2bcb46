/*
 * Turns JSON objects into graphics items through one shared factory, and reads and writes lists of
 * items for the field tables of containers.
 */
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

GraphicsItemCfgFactory& GraphicsItemCfgFactory::instance()
{
    // Built on the first call, so it is ready for callers that run during static initialisation.
    static GraphicsItemCfgFactory factory;
    return factory;
}

std::unique_ptr<GraphicsItemCfg> GraphicsItemCfgFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, GraphicsItemCfg::factoryTypeKey());
}

void GraphicsItemCfgFactory::writeItems(json::Writer& writer, const char* key, const Items& items)
{
    writer.add(key, items);
}

void GraphicsItemCfgFactory::readItems(const ConstJsonObject& object, const char* key, Items& items)
{
    items.clear();
    for (const ConstJsonObject& entry : json::getObjectList(object, key)) {
        // An exception from an item passes through and leaves the entries before it in the list.
        if (auto item = create(entry))
            items.emplace_back(std::move(item));
    }
}

} // namespace bv
