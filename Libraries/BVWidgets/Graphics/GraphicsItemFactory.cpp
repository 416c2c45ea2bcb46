/*
 * Turns descriptions into items. The registrars tie the class name of a description to an item
 * type, and itemFromConfig uses the description's key to create a bare item, sets it up and, for a
 * root, finalizes it. A reference to a file takes a detour: the stored description is loaded,
 * overlaid with the reference's common settings and sent through itemFromConfig again. JSON input
 * is first made into a description and then goes the same way.
 */
#include "BVWidgets/Graphics/GraphicsItemFactory.h"

#include "BVCore/Guards/FunctionRAII.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsItems/GraphicsItemCfgFactory.h"
#include "BVGui/GraphicsItems/GraphicsItemFileCfg.h"
#include "BVWidgets/Graphics/GraphicsItemLoader.h"
#include "BVWidgets/GraphicsContainers/GraphicsBoxLayoutItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsGridLayoutItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsGroupItem.h"
#include "BVWidgets/GraphicsContainers/GraphicsStackItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsArcItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsDecoratedLineItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsEllipseItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsImageItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsInvisibleItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsLineItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsPolygonItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsRectangularItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsShapeItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTextItem.h"
#include "BVWidgets/GraphicsShapes/GraphicsTriangleItem.h"

#include <set>

namespace bv {

namespace {

// These objects do their work by being constructed during static initialization. The name passed
// in must equal what the description returns from getFactoryKey, or itemFromConfig will not find
// the type.
const GraphicsItemFactoryRegistrar<GraphicsArcItem> arcRegistrar(GraphicsArcItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsBoxLayoutItem> boxLayoutRegistrar(GraphicsBoxLayoutItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsDecoratedLineItem>
    decoratedLineRegistrar(GraphicsDecoratedLineItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsEllipseItem> ellipseRegistrar(GraphicsEllipseItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsGridLayoutItem> gridLayoutRegistrar(GraphicsGridLayoutItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsGroupItem> groupRegistrar(GraphicsGroupItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsImageItem> imageRegistrar(GraphicsImageItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsInvisibleItem> invisibleRegistrar(GraphicsInvisibleItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsLineItem> lineRegistrar(GraphicsLineItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsPolygonItem> polygonRegistrar(GraphicsPolygonItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsRectangularItem>
    rectangularRegistrar(GraphicsRectangularItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsShapeItem> shapeRegistrar(GraphicsShapeItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsStackItem> stackRegistrar(GraphicsStackItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsTextItem> textRegistrar(GraphicsTextItemCfg::className());
const GraphicsItemFactoryRegistrar<GraphicsTriangleItem> triangleRegistrar(GraphicsTriangleItemCfg::className());

std::unique_ptr<GraphicsItem> itemFromFile(const GraphicsItemFileCfg& reference, bool isRoot)
{
    // Holds the files whose items are being built right now. If a file leads to a second one that
    // leads back to the first, the third call cannot insert the name again and returns null, which
    // ends the recursion.
    static std::set<std::string> filesInProgress;
    if (!filesInProgress.insert(reference.getFile()).second) {
        BV_LOG_ERROR("Configuration file refers to itself \"" + reference.getFile() + '"');
        return nullptr;
    }
    // Frees the name on each way out from here, so the same file can be used again later. It must
    // come after the check above, as a rejected call would otherwise remove the entry of the outer
    // one.
    const FunctionRAII done([&] { filesInProgress.erase(reference.getFile()); });

    // The loader's description is not freed here and stays unchanged; the reference's settings go
    // into a copy.
    const GraphicsItemCfg* stored =
        GraphicsItemLoader::instance().createConfiguration(QString::fromStdString(reference.getFile()));
    if (!stored)
        return nullptr;

    // The file gives what is special to its kind, and the reference what all kinds have.
    const std::unique_ptr<GraphicsItemCfg> config = stored->createCopy();
    *config = static_cast<const GraphicsItemCfg&>(reference);
    // Passing isRoot on leaves finalizing to the inner call, so it happens once. The copy may die
    // on return, because the item keeps its own.
    return GraphicsItemFactory::itemFromConfig(config.get(), isRoot);
}

} // namespace

GraphicsItemFactory& GraphicsItemFactory::instance()
{
    // Created on the first call, so static objects can use the factory during start-up whatever
    // their order.
    static GraphicsItemFactory factory;
    return factory;
}

std::unique_ptr<GraphicsItem> GraphicsItemFactory::itemFromConfig(const GraphicsItemCfg* config, bool isRoot)
{
    if (!config)
        return nullptr;
    // Has to precede the lookup by key: a reference stands for another description and has no
    // registrar above.
    if (const auto* reference = dynamic_cast<const GraphicsItemFileCfg*>(config))
        return itemFromFile(*reference, isRoot);

    std::unique_ptr<GraphicsItem> item = instance().createFromKey(config->getFactoryKey());
    if (!item)
        return nullptr;
    if (!item->setupFromConfig(config)) {
        BV_LOG_ERROR("Setup from configuration failed");
        return nullptr;
    }
    // An item built for a place inside a tree is left alone here, since the tree around it is not
    // complete yet.
    if (isRoot)
        item->finalizeGraphicsItem();
    return item;
}

std::unique_ptr<GraphicsItem> GraphicsItemFactory::create(const ConstJsonObject& object, bool isRoot)
{
    return itemFromConfig(GraphicsItemCfgFactory::create(object).get(), isRoot);
}

std::unique_ptr<GraphicsItem> GraphicsItemFactory::createFromJSON(const ConstJsonObject& object,
                                                                  const std::string& keyMember) const
{
    const std::string key = json::getString(object, keyMember);
    return key.empty() ? nullptr : createFromKey(key);
}

} // namespace bv
