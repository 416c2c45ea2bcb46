#pragma once

#include "BVCore/Types/UID.h"
#include "BVGui/Views/WidgetViewBase.h"

#include <initializer_list>
#include <list>
#include <map>
#include <optional>

namespace bv::viewer {

class Model;

enum class ViewerAction {
    ResetView,
    ShowGeometryOnly,
    ShowMeshOnly,
    ShowSelected,
    HideSelected,
    HideUnselected,
    ToggleWireframe,
    ToggleWorkingPlane,
    ToggleAxisCross,
    ToggleCenterAxisCross,
    ToggleCutPlane,
    Save,
    SaveToFile,
    AddRowBefore,
    AddRowAfter,
    RemoveRow,
    AddColumnBefore,
    AddColumnAfter,
    RemoveColumn,
    ExportImage,
    ExportPlotly,
    ShowSelectedCurves,
    HideSelectedCurves,
};

/// The viewer's buttons in the client's tool bar. Those of one kind of view exist at a time: while there are any, the
/// set-ups do nothing.
class ViewerToolBar {
public:
    static ViewerToolBar& instance();

    void setupUIControls3D(const Model& model);

    /// These also make their page the current one.
    void setupUIControls1D();
    void setupUIControlsTable();
    void setupUIControlsText();

    void removeUIControls();

    /// Empty for a button that is not the viewer's.
    std::optional<ViewerAction> getAction(UID buttonID) const;

    void updateEnabledState(const std::list<UID>& selectedTreeItems, const Model& model);
    void viewDataModifiedChanged(WidgetViewBase::ViewType type);

private:
    struct Button {
        ViewerAction action;
        const char* text;
        const char* icon;
        const char* keySequence = nullptr;
    };

    bool mayCreateControls() const;
    UID addPage(const char* name);
    UID addGroup(UID page, const char* name, std::initializer_list<Button> buttons = {});
    void addSubGroup(UID group, const char* name, std::initializer_list<Button> buttons);
    void addButtons(UID container, std::initializer_list<Button> buttons);
    void finishEditorPage(const char* name);
    void updateSaveButton();
    void setEnabled(std::initializer_list<std::pair<ViewerAction, bool>> states);

    std::list<UID> m_elements;
    std::map<ViewerAction, UID> m_buttons;
};

} // namespace bv::viewer
