#pragma once

#include "BVGui/Factories/FactoryTemplate.h"
#include "BVWidgets/Graphics/GraphicsItem.h"

namespace bv {

/// Builds items from their descriptions. Failures are logged and give null.
class BV_WIDGETS_EXPORT GraphicsItemFactory : public FactoryTemplate<GraphicsItem> {
public:
    static GraphicsItemFactory& instance();

    /// `isRoot` finalizes the item, as the top of a tree needs it.
    static std::unique_ptr<GraphicsItem> itemFromConfig(const GraphicsItemCfg* config, bool isRoot = false);

    /// Throws what the description throws while it reads itself.
    static std::unique_ptr<GraphicsItem> create(const ConstJsonObject& object, bool isRoot = false);

    /// A bare item of the kind that the member names.
    std::unique_ptr<GraphicsItem> createFromJSON(const ConstJsonObject& object, const std::string& keyMember) const;

private:
    GraphicsItemFactory() : FactoryTemplate("GraphicsItem") {}
};

template <typename T>
using GraphicsItemFactoryRegistrar = FactoryRegistrarTemplate<GraphicsItemFactory, T>;

} // namespace bv
