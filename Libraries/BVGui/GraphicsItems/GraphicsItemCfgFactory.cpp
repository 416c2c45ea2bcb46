#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"

namespace bv {

GraphicsItemCfgFactory& GraphicsItemCfgFactory::instance()
{
    static GraphicsItemCfgFactory factory;
    return factory;
}

std::unique_ptr<GraphicsItemCfg> GraphicsItemCfgFactory::create(const ConstJsonObject& object)
{
    return instance().createFromJSON(object, GraphicsItemCfg::factoryTypeKey());
}

} // namespace bv
