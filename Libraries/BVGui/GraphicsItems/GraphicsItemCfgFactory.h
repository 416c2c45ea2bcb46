#pragma once

#include "BVCore/Json/JsonWriter.h"
#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Factories/FactoryTemplate.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

#include <list>

namespace bv {

/// Rebuilds graphics items from their JSON.
class BV_GUI_EXPORT GraphicsItemCfgFactory : public FactoryTemplate<GraphicsItemCfg> {
public:
    static GraphicsItemCfgFactory& instance();

    /// Null when the object names no known kind. Throws what the item throws while it reads itself.
    static std::unique_ptr<GraphicsItemCfg> create(const ConstJsonObject& object);

    /// The form of a list of items in a description's table: each item as it writes itself; on reading, the items of
    /// kinds that the factory knows, in their order, and no others.
    using Items = std::list<ClonePtr<GraphicsItemCfg>>;
    static void writeItems(json::Writer& writer, const char* key, const Items& items);
    static void readItems(const ConstJsonObject& object, const char* key, Items& items);

private:
    GraphicsItemCfgFactory() : FactoryTemplate("GraphicsItemCfg") {}
};

template <typename T>
using GraphicsItemCfgFactoryRegistrar = FactoryRegistrarTemplate<GraphicsItemCfgFactory, T>;

} // namespace bv
