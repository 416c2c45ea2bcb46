/*
 * Offers the editor's own settings for editing in the property grid. Filling reads the current
 * values from the view and its scene into a fresh configuration; an edit comes back as a property,
 * which is matched by group and name, cast to its expected type and then applied to the scene or
 * the view. The names are the link between the two directions, so a renamed property has to be
 * renamed in both methods. No setting is stored here, and the designer must already have its view
 * when either method runs.
 */
#include "BVItemDesigner/Navigation/GraphicsItemDesignerNavigationRoot.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyBool.h"
#include "BVGui/Properties/PropertyDouble.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyInt.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVItemDesigner/Designer/GraphicsItemDesigner.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerScene.h"
#include "BVItemDesigner/Scene/GraphicsItemDesignerView.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"

namespace {

// Every log entry of propertyChanged carries this origin, also those written inside its castFailed
// lambda.
constexpr char origin[] = "GraphicsItemDesignerNavigationRoot::propertyChanged";

} // namespace

// The 0 is the value of QTreeWidgetItem::Type, so type() does not tell this entry from a plain
// tree item.
GraphicsItemDesignerNavigationRoot::GraphicsItemDesignerNavigationRoot(GraphicsItemDesigner* designer)
    : QTreeWidgetItem(0), m_designer(designer)
{
    setText(0, "Container");
    setExpanded(true);
}

void GraphicsItemDesignerNavigationRoot::fillPropertyGrid()
{
    GraphicsItemDesignerView* view = m_designer->getView();
    const GraphicsItemDesignerScene* scene = view->getDesignerScene();
    bv::PropertyGridCfg config;
    bv::PropertyGroup* editor = config.addRootGroup("Editor");
    editor->addProperty<bv::PropertyBool>("Show grid", scene->getGrid().isGridLinesValid());
    // The value is raised to the lower limit of the range before it is shown: a scene with a step
    // of 1 appears as 2. This line changes only the shown value, not the scene's step.
    editor->addProperty<bv::PropertyInt>("Grid step size", std::max(scene->getGridStep().getX(), 2), 2, 1000)
        ->setPropertyTip("The distance between two grid lines.");
    editor
        ->addProperty<bv::PropertyInt>("Wide step counter", std::max(scene->getWideGridLineCounter().getX(), 1), 1,
                                       1000)
        ->setPropertyTip("Every 'x' gridline will be a wide line (e.g. every 10th line).");
    // The current entry and the options come from the same toString, so the current text matches
    // one of the options when its mode is among the three.
    editor
        ->addProperty<bv::PropertyStringList>("Grid snap mode", bv::Grid::toString(scene->getGridSnapMode()),
                                              bv::PropertyStringList::Options{bv::Grid::toString(bv::Grid::NoGridSnap),
                                                                              bv::Grid::toString(bv::Grid::SnapTopLeft),
                                                                              bv::Grid::toString(bv::Grid::SnapCenter)})
        ->setPropertyTip("If enabled items will snap to the grid. This also works if the grid is hidden.");
    editor->addProperty<bv::PropertyDouble>("Width", view->sceneRect().width(), 10.0, 2000.0);
    editor->addProperty<bv::PropertyDouble>("Height", view->sceneRect().height(), 10.0, 2000.0);
    // Without a property grid the configuration is dropped at the end of the method.
    if (bv::PropertyGrid* grid = getPropertyGrid()) {
        grid->setupGridFromConfig(config);
    }
}

void GraphicsItemDesignerNavigationRoot::propertyChanged(const bv::Property* property)
{
    const bv::PropertyGroup* group = property->getParentGroup();
    if (!group) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Data mismatch");
        return;
    }
    GraphicsItemDesignerView* view = m_designer->getView();
    GraphicsItemDesignerScene* scene = view->getDesignerScene();
    const std::string& name = property->getPropertyName();
    // Defined after the null check because it reads the group's name. It returns nothing, so a
    // branch can log and leave in one statement.
    const auto castFailed = [&] {
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "Property cast failed { \"Property\": \"" + name + "\", \"Group\": \"" + group->getName() + "\" }");
    };
    if (group->getName() != "Editor") {
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "Unknown property { \"Group\": \"" + group->getName() + "\", \"Item\": \"" + name + "\" }");
        return;
    }
    if (name == "Show grid") {
        // A matching name does not prove the type. When the cast fails the scene stays as it is.
        const auto* show = dynamic_cast<const bv::PropertyBool*>(property);
        if (!show) {
            return castFailed();
        }
        // The flags are passed as a complete set: on means normal and wide lines together, off
        // means no flag at all.
        scene->setGridFlags(show->getValue() ? bv::Grid::GridFlags(bv::Grid::ShowNormalLines | bv::Grid::ShowWideLines)
                                             : bv::Grid::GridFlags());
        view->viewport()->update();
    } else if (name == "Grid step size" || name == "Wide step counter") {
        const auto* value = dynamic_cast<const bv::PropertyInt*>(property);
        if (!value) {
            return castFailed();
        }
        // Both settings are integers and share the cast above; the name picks the setter.
        name == "Grid step size" ? scene->setGridStep(value->getValue())
                                 : scene->setWideGridLineCounter(value->getValue());
        view->viewport()->update();
    } else if (name == "Grid snap mode") {
        const auto* mode = dynamic_cast<const bv::PropertyStringList*>(property);
        if (!mode) {
            return castFailed();
        }
        // The property carries the text made by toString, which is turned back into the mode here.
        scene->setGridSnapMode(bv::Grid::stringToGridSnapMode(mode->getCurrent()));
    } else if (name == "Width" || name == "Height") {
        const auto* value = dynamic_cast<const bv::PropertyDouble*>(property);
        if (!value) {
            return castFailed();
        }
        // Starting from the present size lets one dimension change alone: at 300 by 200, a Width
        // of 400 gives 400 by 200.
        QSizeF size = view->getItemSize();
        (name == "Width" ? size.rwidth() : size.rheight()) = value->getValue();
        view->setItemSize(size);
    } else {
        BV_LOG_AS(origin, bv::ERROR_LOG,
                  "Unknown property { \"Group\": \"" + group->getName() + "\", \"Item\": \"" + name + "\" }");
    }
}
