#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Views/WidgetViewBase.h"
#include "BVViewer/Export.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class QString;

namespace bv {
class BasicQueueObject;
class EntityTreeItem;
class PropertyGridCfg;
class WidgetView;
} // namespace bv

namespace bv::viewer {

/// How the viewer reaches the client. What the client does not override does nothing and answers zero, false or empty.
///
/// Calls come from the GUI thread. Only messageModelService, displayText, lockSelectionAndModification and
/// setProgressBarVisibility also come from worker threads.
class BV_VIEWER_EXPORT FrontendAPI {
public:
    using ViewType = WidgetViewBase::ViewType;

    /// Null while none is registered.
    static FrontendAPI* instance();

    /// Borrows the instance; null unregisters it.
    static void setInstance(FrontendAPI* frontend);

    /// The registered instance, or else one that overrides nothing.
    static FrontendAPI& client();

    virtual ~FrontendAPI();

    virtual void runOrQueueRequest(std::unique_ptr<BasicQueueObject> request);
    virtual void addKeyShortcut(const std::string& /*keySequence*/) {}
    virtual void lockSelectionAndModification(bool /*lock*/) {}
    virtual void viewerDestroyed(UID /*viewerID*/) {}
    virtual void removeUIElements(const std::list<UID>& /*elements*/) {}
    virtual void displayText(const std::string& /*text*/) {}

    virtual void enableDisableControls(const std::list<UID>& /*enabled*/, bool /*resetDisabledCounter*/,
                                       const std::list<UID>& /*disabled*/)
    {}

    /// The result of an interactive selection or transformation, as JSON, for the service that asked for it.
    virtual void entitiesSelected(uint16_t /*replyTo*/, const std::string& /*selectionAction*/,
                                  const std::string& /*selectionInfo*/, const std::list<std::string>& /*optionNames*/,
                                  const std::list<std::string>& /*optionValues*/)
    {}

    virtual void fatalError(const std::string& /*text*/) {}

    /// The points are in the working plane's coordinates. Its matrix is for column vectors, and listed row by row.
    virtual void rubberbandFinished(uint16_t /*creatorID*/, const std::string& /*note*/,
                                    const std::string& /*pointsJson*/, const std::vector<double>& /*transform*/)
    {}

    /// Shows the viewer's settings in the settings dialog.
    virtual void updateSettings(const PropertyGridCfg& /*settings*/) {}

    /// Merges the user's stored values into the settings.
    virtual void loadSettings(PropertyGridCfg& /*settings*/) {}
    virtual void saveSettings(const PropertyGridCfg& /*settings*/) {}

    /// Asks the services to compute that result's scene again.
    virtual void updateVTKEntity(UID /*entityID*/) {}

    /// Returns the reply.
    virtual std::string messageModelService(const std::string& /*message*/) { return {}; }

    /// Removes the entity's items and connections from the graphics views.
    virtual void removeGraphicsElements(UID /*entityID*/) {}

    /// Both are empty when the user cancels.
    virtual std::string getOpenFileName(const std::string& /*caption*/, const std::string& /*directory*/,
                                        const std::string& /*filter*/)
    {
        return {};
    }
    virtual std::string getSaveFileName(const std::string& /*caption*/, const std::string& /*directory*/,
                                        const std::string& /*filter*/)
    {
        return {};
    }

    virtual void setProgressBarVisibility(const QString& /*text*/, bool /*visible*/, bool /*continuous*/) {}
    virtual void setProgressBarValue(int /*value*/) {}

    // The project tree. The client reports each change of its selection through ViewerAPI::setSelectedTreeItems.

    virtual void createTree() {}
    virtual void clearTree() {}

    /// Returns the ID of the new item, which is not 0.
    virtual UID addTreeItem(const EntityTreeItem& /*item*/) { return 0; }
    virtual void removeTreeItems(const std::list<UID>& /*items*/) {}

    /// Adds the item to the selection.
    virtual void selectTreeItem(UID /*item*/) {}
    virtual void selectSingleTreeItem(UID /*item*/) {}
    virtual void expandSingleTreeItem(UID /*item*/) {}
    virtual bool isTreeItemExpanded(UID /*item*/) { return false; }
    virtual void toggleTreeItemSelection(UID /*item*/, bool /*considerChildren*/) {}
    virtual void clearTreeSelection() {}
    virtual void setTreeItemIcon(UID /*item*/, const std::string& /*iconName*/) {}
    virtual void setTreeItemText(UID /*item*/, const std::string& /*text*/) {}

    /// Reports the current selection once more.
    virtual void refreshSelection() {}

    // The property grid.

    virtual void fillPropertyGrid(const PropertyGridCfg& /*properties*/) {}
    virtual void clearModalPropertyGrid() {}
    virtual void setDoublePropertyValue(const std::string& /*group*/, const std::string& /*name*/, double /*value*/) {}
    virtual double getDoublePropertyValue(const std::string& /*group*/, const std::string& /*name*/) { return 0; }

    // The central views.

    /// With `queued`, the change waits for the client's event queue.
    virtual void setCurveDimmed(const std::string& /*plotName*/, UID /*entityID*/, bool /*dimmed*/, bool /*queued*/) {}
    virtual void setCurveVisible(const std::string& /*plotName*/, UID /*entityID*/, bool /*visible*/, bool /*queued*/)
    {}

    /// The view need not exist.
    virtual void closeView(const std::string& /*viewName*/, ViewType /*type*/) {}
    virtual bool hasViewFocus(const std::string& /*viewName*/, ViewType /*type*/) { return false; }
    virtual void addVisualizingEntityToView(UID /*treeItem*/, const std::string& /*viewName*/, ViewType /*type*/) {}
    virtual void removeVisualizingEntityFromView(UID /*treeItem*/, const std::string& /*viewName*/, ViewType /*type*/)
    {}
    virtual void clearVisualizingEntitesFromView(const std::string& /*viewName*/, ViewType /*type*/) {}
    virtual WidgetView* getCurrentView() { return nullptr; }
    virtual WidgetView* getLastFocusedCentralView() { return nullptr; }
    virtual bool getCurrentViewIsModified() { return false; }
    virtual void setCurrentVisualizationTabFromEntityName(const std::string& /*entityName*/, ViewType /*type*/) {}
    virtual void setCurrentVisualizationTabFromTitle(const std::string& /*title*/) {}
    virtual std::string getCurrentVisualizationTabTitle() { return {}; }
    virtual void requestSaveForCurrentVisualizationTab() {}

    // The tool bar. A pressed button comes back through ViewerAPI::executeAction.

    virtual UID addMenuPage(const std::string& /*name*/) { return 0; }
    virtual UID addMenuGroup(UID /*page*/, const std::string& /*name*/) { return 0; }
    virtual UID addMenuSubGroup(UID /*group*/, const std::string& /*name*/) { return 0; }
    virtual UID addMenuPushButton(UID /*container*/, const std::string& /*text*/, const std::string& /*iconName*/,
                                  const std::string& /*keySequence*/)
    {
        return 0;
    }
    virtual UID addMenuPushButton(UID /*container*/, const std::string& /*text*/, const std::string& /*iconName*/)
    {
        return 0;
    }
    virtual void setMenuPushButtonToolTip(UID /*button*/, const std::string& /*toolTip*/) {}
    virtual void setCurrentMenuPage(const std::string& /*name*/) {}
    virtual std::string getCurrentMenuPage() { return {}; }
};

} // namespace bv::viewer
