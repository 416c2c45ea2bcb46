#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVItemDesigner/Items/GraphicsItemDesignerItemBase.h"

#include <memory>

/// Re-creates designed items from stored item configurations, by the configuration's factory key.
class BV_ITEM_DESIGNER_EXPORT WrappedItemFactory : public bv::FactoryTemplate<GraphicsItemDesignerItemBase> {
public:
    static WrappedItemFactory& instance();

    /// A new item set up from the configuration, or null, with an error logged, when no kind serves its key or the
    /// kind refuses it.
    static std::unique_ptr<GraphicsItemDesignerItemBase> createFromConfig(const bv::GraphicsItemCfg* config);

    /// Whether a kind of this library is registered under the key.
    static bool servesKey(const std::string& key);

private:
    WrappedItemFactory() : FactoryTemplate("GraphicsItemDesignerItemBase") {}
};

template <typename T>
using WrappedItemFactoryRegistrar = bv::FactoryRegistrarTemplate<WrappedItemFactory, T>;
