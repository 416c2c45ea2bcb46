#include "BVViewer/ToolBar/ViewerToolBar.h"

#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/Scene/SceneNodeBase.h"

#include <algorithm>

namespace bv::viewer {

ViewerToolBar& ViewerToolBar::instance()
{
    static ViewerToolBar toolBar;
    return toolBar;
}

void ViewerToolBar::setupUIControls3D(const Model& model)
{
    using enum ViewerAction;
    if (!mayCreateControls())
        return;
    const UID page = addPage("View");
    addGroup(page, "Operations", {{ResetView, "Reset View", "ResetView", "Space"}});
    addGroup(page, "Visibility",
             {
                 {ShowSelected, "Show Selected", "ShowSelected", "Ctrl+S"},
                 {HideSelected, "Hide Selected", "HideSelected", "Ctrl+H"},
                 {HideUnselected, "Hide Unselected", "HideUnselected"},
                 {ShowGeometryOnly, "Show Geometry Only", "ShowGeometry"},
                 {ShowMeshOnly, "Show Mesh Only", "ShowMesh"},
             });
    addGroup(page, "Display Style",
             {
                 {ToggleWireframe, "Wireframe", "Wireframe"},
                 {ToggleWorkingPlane, "Working Plane", "WorkingPlane"},
                 {ToggleAxisCross, "Axis Cross", "AxisCross"},
                 {ToggleCenterAxisCross, "Center Axis Cross", "CenterAxisCross"},
                 {ToggleCutPlane, "Cutplane", "Cutplane"},
             });
    updateEnabledState(model.getSelectedTreeItems(), model);
}

void ViewerToolBar::setupUIControls1D()
{
    using enum ViewerAction;
    if (!mayCreateControls())
        return;
    addGroup(addPage("View"), "Visibility",
             {
                 {ShowSelected, "Show Selected", "ShowSelected", "Ctrl+S"},
                 {HideSelected, "Hide Selected", "HideSelected", "Ctrl+H"},
             });
    const UID page = addPage("Plot");
    addGroup(page, "Curve Visibility",
             {
                 {ShowSelectedCurves, "Show Selected", "ShowSelectedCurves"},
                 {HideSelectedCurves, "Hide Selected", "HideSelectedCurves"},
             });
    addGroup(page, "Export",
             {{ExportImage, "Export Image", "ImageSave"}, {ExportPlotly, "Export Plotly", "ExportPlotly"}});
    FrontendAPI::client().setCurrentMenuPage("Plot");
}

void ViewerToolBar::setupUIControlsTable()
{
    using enum ViewerAction;
    if (!mayCreateControls())
        return;
    const UID page = addPage("Table");
    addGroup(page, "Data", {{Save, "Save", "Save"}});
    const UID modify = addGroup(page, "Modify");
    addSubGroup(modify, "Row",
                {
                    {AddRowBefore, "Add Row Before", "TableInsertRowTop"},
                    {AddRowAfter, "Add Row After", "TableInsertRowBottom"},
                    {RemoveRow, "Remove Row", "TableDeleteRow"},
                });
    addSubGroup(modify, "Column",
                {
                    {AddColumnBefore, "Add Column Before", "TableInsertColumnLeft"},
                    {AddColumnAfter, "Add Column After", "TableInsertColumnRight"},
                    {RemoveColumn, "Remove Column", "TableDeleteColumn"},
                });
    finishEditorPage("Table");
}

void ViewerToolBar::setupUIControlsText()
{
    using enum ViewerAction;
    if (!mayCreateControls())
        return;
    addGroup(addPage("Text Editor"), "Data", {{Save, "Save", "Save"}, {SaveToFile, "Save To File", "Export"}});
    finishEditorPage("Text Editor");
}

void ViewerToolBar::finishEditorPage(const char* name)
{
    // The editors handle the key themselves.
    FrontendAPI::client().setMenuPushButtonToolTip(m_buttons.at(ViewerAction::Save), "Save (Ctrl + S)");
    updateSaveButton();
    FrontendAPI::client().setCurrentMenuPage(name);
}

bool ViewerToolBar::mayCreateControls() const
{
    return FrontendAPI::instance() && m_elements.empty();
}

UID ViewerToolBar::addPage(const char* name)
{
    return m_elements.emplace_back(FrontendAPI::client().addMenuPage(name));
}

UID ViewerToolBar::addGroup(UID page, const char* name, std::initializer_list<Button> buttons)
{
    const UID group = m_elements.emplace_back(FrontendAPI::client().addMenuGroup(page, name));
    addButtons(group, buttons);
    return group;
}

void ViewerToolBar::addSubGroup(UID group, const char* name, std::initializer_list<Button> buttons)
{
    addButtons(m_elements.emplace_back(FrontendAPI::client().addMenuSubGroup(group, name)), buttons);
}

void ViewerToolBar::addButtons(UID container, std::initializer_list<Button> buttons)
{
    FrontendAPI& client = FrontendAPI::client();
    for (const auto& [action, text, icon, keySequence] : buttons) {
        m_buttons[action] =
            m_elements.emplace_back(keySequence ? client.addMenuPushButton(container, text, icon, keySequence)
                                                : client.addMenuPushButton(container, text, icon));
    }
}

void ViewerToolBar::removeUIControls()
{
    m_buttons.clear();
    if (!m_elements.empty())
        FrontendAPI::client().removeUIElements(std::exchange(m_elements, {}));
}

std::optional<ViewerAction> ViewerToolBar::getAction(UID buttonID) const
{
    for (const auto& [action, id] : m_buttons) {
        if (id == buttonID && id != 0)
            return action;
    }
    return std::nullopt;
}

void ViewerToolBar::updateEnabledState(const std::list<UID>& selectedTreeItems, const Model& model)
{
    const bool hasSelection = !selectedTreeItems.empty();
    const bool hasMesh = std::ranges::any_of(selectedTreeItems, [&](UID item) {
        const SceneNodeBase* const node = model.findSceneNodeByTreeItemID(item);
        return node && node->getParent()->getName() == "Meshes";
    });
    setEnabled({{ViewerAction::ShowSelected, hasSelection},
                {ViewerAction::HideSelected, hasSelection},
                {ViewerAction::HideUnselected, hasSelection},
                {ViewerAction::ShowMeshOnly, hasMesh}});
}

void ViewerToolBar::viewDataModifiedChanged(WidgetViewBase::ViewType type)
{
    if (type == WidgetViewBase::ViewType::Text || type == WidgetViewBase::ViewType::Table)
        updateSaveButton();
}

void ViewerToolBar::updateSaveButton()
{
    setEnabled({{ViewerAction::Save, FrontendAPI::client().getCurrentViewIsModified()}});
}

void ViewerToolBar::setEnabled(std::initializer_list<std::pair<ViewerAction, bool>> states)
{
    std::list<UID> enabled;
    std::list<UID> disabled;
    for (const auto& [action, isEnabled] : states) {
        if (const auto button = m_buttons.find(action); button != m_buttons.end())
            (isEnabled ? enabled : disabled).push_back(button->second);
    }
    if (!enabled.empty() || !disabled.empty())
        FrontendAPI::client().enableDisableControls(enabled, true, disabled);
}

} // namespace bv::viewer
