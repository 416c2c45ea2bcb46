#include "BVItemDesigner/Items/WrappedItemFactory.h"
#include "BVCore/Logging/Log.h"
#include "BVItemDesigner/Items/WrappedItems.h"

namespace {

// Circles and squares are stored as ellipses and rectangles, so they have no key of their own.
const std::string keys[] = {bv::GraphicsArcItemCfg::className(),         bv::GraphicsEllipseItemCfg::className(),
                            bv::GraphicsLineItemCfg::className(),        bv::GraphicsPolygonItemCfg::className(),
                            bv::GraphicsRectangularItemCfg::className(), bv::GraphicsTextItemCfg::className(),
                            bv::GraphicsTriangleItemCfg::className()};

const WrappedItemFactoryRegistrar<WrappedArcItem> arcRegistrar(bv::GraphicsArcItemCfg::className());
const WrappedItemFactoryRegistrar<WrappedEllipseItem> ellipseRegistrar(bv::GraphicsEllipseItemCfg::className());
const WrappedItemFactoryRegistrar<WrappedLineItem> lineRegistrar(bv::GraphicsLineItemCfg::className());
const WrappedItemFactoryRegistrar<WrappedPolygonItem> polygonRegistrar(bv::GraphicsPolygonItemCfg::className());
const WrappedItemFactoryRegistrar<WrappedRectItem> rectRegistrar(bv::GraphicsRectangularItemCfg::className());
const WrappedItemFactoryRegistrar<WrappedTextItem> textRegistrar(bv::GraphicsTextItemCfg::className());
const WrappedItemFactoryRegistrar<WrappedTriangleItem> triangleRegistrar(bv::GraphicsTriangleItemCfg::className());

} // namespace

WrappedItemFactory& WrappedItemFactory::instance()
{
    static WrappedItemFactory factory;
    return factory;
}

bool WrappedItemFactory::servesKey(const std::string& key)
{
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

std::unique_ptr<GraphicsItemDesignerItemBase> WrappedItemFactory::createFromConfig(const bv::GraphicsItemCfg* config)
{
    std::unique_ptr<GraphicsItemDesignerItemBase> item = instance().createFromKey(config->getFactoryKey());
    if (!item) {
        BV_LOG_AS("WrappedItemFactory::createFromConfig", bv::ERROR_LOG, "Factory failed");
        return nullptr;
    }
    // An item whose shape refused the configuration would show the defaults of a new one in place of what was
    // stored, so it is left out.
    if (!item->setupDesignerItemFromConfig(config)) {
        BV_LOG_AS("WrappedItemFactory::createFromConfig", bv::ERROR_LOG,
                  "Item refused its configuration { \"Name\": \"" + config->getName() + "\" }");
        return nullptr;
    }
    return item;
}
