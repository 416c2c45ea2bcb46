#pragma once

#include "BVCore/Project/ProjectInformation.h"
#include "BVGui/Dialogs/DialogCfg.h"
#include "BVWidgets/Dialogs/Dialog.h"

namespace bv {
class ProjectOverviewWidget;
class PushButton;
class ToolButton;
} // namespace bv

/// Lets the user pick one project for a service that asked for it: the project overview with one selection.
class SelectProjectDialog : public bv::Dialog {
    Q_OBJECT

public:
    /// The overview starts in the view mode of the start page, and fills itself.
    SelectProjectDialog(const bv::DialogCfg& config, QWidget* parent = nullptr);

    /// An empty record, logged, when nothing is selected.
    bv::ProjectInformation getSelectedProject() const;

    bv::ProjectOverviewWidget& getOverview() const { return *m_overview; }
    bv::ToolButton& getViewToggle() const { return *m_toggle; }
    bv::PushButton& getConfirmButton() const { return *m_confirm; }

public Q_SLOTS:
    void slotConfirm();
    void slotOpenRequested() { slotConfirm(); }
    void slotSelectionChanged();
    void slotToggleViewMode();

private:
    void updateToggleViewModeButton();

    bv::ProjectOverviewWidget* m_overview;
    bv::ToolButton* m_toggle;
    bv::PushButton* m_confirm;
};
