#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"

namespace bv {

/// Rebuilds graphics items from their JSON.
class BV_GUI_EXPORT GraphicsItemCfgFactory : public FactoryTemplate<GraphicsItemCfg> {
public:
    static GraphicsItemCfgFactory& instance();

    /// Null when the object names no known kind. Throws what the item throws while it reads itself.
    static std::unique_ptr<GraphicsItemCfg> create(const ConstJsonObject& object);

private:
    GraphicsItemCfgFactory() : FactoryTemplate("GraphicsItemCfg") {}
};

template <typename T>
using GraphicsItemCfgFactoryRegistrar = FactoryRegistrarTemplate<GraphicsItemCfgFactory, T>;

} // namespace bv
