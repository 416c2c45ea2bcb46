#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/GraphicsEditor/GraphicsConnectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsNewEditorPackage.h"
#include "BVGui/GraphicsEditor/GraphicsPickerCollectionPackage.h"
#include "BVGui/GraphicsEditor/GraphicsScenePackage.h"
#include "BVGui/Views/VisualisationCfg.h"
#include "BVWidgets/Graphics/GraphicsItemFactory.h"
#include "BVWidgets/GraphicsEditor/GraphicsView.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/GraphicsViewView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

namespace {

template <typename Package>
Package readPackage(const bv::JsonDocument& action)
{
    Package package;
    package.setFromJsonObject(bv::json::getObject(action, "GraphicsEditor.Package"));
    return package;
}

bv::VisualisationCfg readVisualisation(const bv::JsonDocument& action)
{
    bv::VisualisationCfg visualisation;
    visualisation.setFromJsonObject(bv::json::getObject(action, "Visualization.Config"));
    return visualisation;
}

bv::WidgetView::InsertFlags insertFlags(const bv::VisualisationCfg& visualisation)
{
    return visualisation.getSetAsActiveView() ? bv::WidgetView::InsertFlags(bv::WidgetView::QueueFocusUpdate)
                                              : bv::WidgetView::QueueFocusUpdate | bv::WidgetView::KeepCurrentTabs;
}

/// The editor that a package of items or connections goes to, titled with its name; made where there is none.
template <class Package>
bv::GraphicsViewView* editorFor(AppBase& application, const Package& package, const bv::VisualisationCfg& visualisation)
{
    return application.findOrCreateGraphicsEditor(package.getName(), QString::fromStdString(package.getName()),
                                                  package.getPickerKey(), insertFlags(visualisation), visualisation);
}

/// One ID or a list of them, the list first.
std::list<bv::UID> idsOf(const bv::JsonDocument& action, const char* list, const char* single)
{
    if (bv::json::exists(action, list))
        return bv::json::getUInt64List(action, list);
    if (bv::json::exists(action, single))
        return {bv::json::getUInt64(action, single)};
    return {};
}

} // namespace

void ExternalServicesComponent::handleFillGraphicsPicker(bv::JsonDocument& action)
{
    m_owner.addGraphicsPickerPackage(readPackage<bv::GraphicsPickerCollectionPackage>(action));
}

void ExternalServicesComponent::handleCreateGraphicsEditor(bv::JsonDocument& action)
{
    const auto package = readPackage<bv::GraphicsNewEditorPackage>(action);
    const bv::VisualisationCfg visualisation = readVisualisation(action);
    const AppBase::ViewHandlingFlags previous = m_owner.getViewHandling();
    if (visualisation.getSupressViewHandling()) {
        AppBase::ViewHandlingFlags raised = previous;
        raised.set(AppBase::SkipViewHandling);
        m_owner.setViewHandling(raised);
    }
    m_owner.addGraphicsPickerPackage(package);
    m_owner.findOrCreateGraphicsEditor(package.getName(), QString::fromStdString(package.getTitle()),
                                       package.getPickerKey(), insertFlags(visualisation), visualisation);
    m_owner.setViewHandling(previous);
}

void ExternalServicesComponent::showEditorIfFocused(bv::GraphicsViewView* editor,
                                                    const bv::VisualisationCfg& visualisation)
{
    const bv::WidgetView* last = bv::GlobalWidgetViewManager::instance().getLastFocusedCentralView();
    if (visualisation.getSetAsActiveView() && (!last || last == editor))
        m_owner.setAsCurrentViewTab(editor, true);
}

void ExternalServicesComponent::handleAddGraphicsItem(bv::JsonDocument& action)
{
    const auto package = readPackage<bv::GraphicsScenePackage>(action);
    const bv::VisualisationCfg visualisation = readVisualisation(action);
    bv::GraphicsViewView* editor = editorFor(m_owner, package, visualisation);
    if (!editor)
        return;
    for (const auto& config : package.getItems())
        if (std::unique_ptr<bv::GraphicsItem> item = bv::GraphicsItemFactory::itemFromConfig(config.get(), true))
            editor->getGraphicsView()->addItem(std::move(item));
    showEditorIfFocused(editor, visualisation);
}

void ExternalServicesComponent::handleAddGraphicsConnection(bv::JsonDocument& action)
{
    const auto package = readPackage<bv::GraphicsConnectionPackage>(action);
    const bv::VisualisationCfg visualisation = readVisualisation(action);
    bv::GraphicsViewView* editor = editorFor(m_owner, package, visualisation);
    if (!editor)
        return;
    for (const bv::GraphicsConnectionCfg& connection : package.getConnections())
        editor->getGraphicsView()->addConnection(connection);
    showEditorIfFocused(editor, visualisation);
}

void ExternalServicesComponent::handleRemoveGraphicsItem(bv::JsonDocument& action)
{
    const std::list<bv::UID> items = idsOf(action, "GraphicsEditor.Item.IDs", "GraphicsEditor.Item.ID");
    std::list<bv::GraphicsViewView*> editors;
    if (bv::json::exists(action, "GraphicsEditor.Name")) {
        if (bv::GraphicsViewView* editor =
                m_owner.findGraphicsEditor(bv::json::getString(action, "GraphicsEditor.Name"), {}))
            editors.push_back(editor);
    } else
        editors = m_owner.getAllGraphicsEditors();
    for (bv::GraphicsViewView* editor : editors)
        for (bv::UID item : items)
            editor->getGraphicsView()->removeItem(item);
}

void ExternalServicesComponent::handleRemoveGraphicsConnection(bv::JsonDocument& action)
{
    std::string name;
    std::list<bv::UID> connections;
    if (bv::json::exists(action, "GraphicsEditor.Package")) {
        const auto package = readPackage<bv::GraphicsConnectionPackage>(action);
        name = package.getName();
        for (const bv::GraphicsConnectionCfg& connection : package.getConnections())
            connections.push_back(connection.getUid());
    } else {
        if (bv::json::exists(action, "GraphicsEditor.Name"))
            name = bv::json::getString(action, "GraphicsEditor.Name");
        if (!bv::json::exists(action, "GraphicsEditor.Connection.IDs") &&
            !bv::json::exists(action, "GraphicsEditor.Connection.ID")) {
            BV_LOG_ERROR("No connection IDs provided to remove graphics connections");
            return;
        }
        connections = idsOf(action, "GraphicsEditor.Connection.IDs", "GraphicsEditor.Connection.ID");
    }
    std::list<bv::GraphicsViewView*> editors;
    if (!name.empty()) {
        if (bv::GraphicsViewView* editor = m_owner.findGraphicsEditor(name, {}))
            editors.push_back(editor);
    } else
        editors = m_owner.getAllGraphicsEditors();
    for (bv::GraphicsViewView* editor : editors)
        for (bv::UID connection : connections)
            editor->getGraphicsView()->removeConnection(connection);
}
