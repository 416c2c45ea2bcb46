#pragma once

#include "BVCore/Project/ProjectInformation.h"
#include "BVWidgets/Base/WidgetBase.h"
#include "DesktopClient/Projects/ProjectOverviewWidget.h"

#include <QObject>
#include <list>
#include <optional>

class UserManagement;

namespace bv {
class Label;
class ToolButton;
} // namespace bv

namespace tt {
class Page;
}

/// The start page, shown while no project is open: the user's projects, and the project commands in two groups of
/// the ribbon. Its clicks become request signals, which run the commands that the page's maker connects to them; the
/// buttons follow the selection and whether the user owns the selected projects.
class WelcomeWidget : public QObject, public bv::WidgetBase {
    Q_OBJECT

public:
    /// The user management is used to read the stored view mode.
    WelcomeWidget(tt::Page& ribbonPage, UserManagement& users, QWidget* parent = nullptr);

    QWidget* getQWidget() override { return m_container; }
    const QWidget* getQWidget() const override { return m_container; }

    std::list<bv::ProjectInformation> getSelectedProjects() const { return m_overview->getSelectedProjects(); }
    std::list<bv::ProjectInformation> getAllProjects() const { return m_overview->getAllProjects(); }
    QString getBasicFilterText() const { return m_overview->getBasicFilterText(); }
    std::optional<bv::ProjectInformation> getProjectInformationAt(int position) const
    {
        return m_overview->getProjectInformationAt(position);
    }
    bv::ProjectOverviewWidget& getOverview() const { return *m_overview; }

    void setViewMode(bv::ProjectOverviewWidget::ViewMode mode);
    void saveSettings(UserManagement& users) const;
    void updateButtonStates(bool locked);
    /// Disables the page and its commands, all but the view toggle.
    void setWidgetLocked(bool locked);

    /// The eight commands that act on the selection, in ribbon order, after Create, Refresh and the view toggle.
    enum Button { Create, Refresh, ViewToggle, Open, Copy, Rename, Delete, Export, Access, Owner, Share, ButtonCount };
    bv::ToolButton* getButton(Button button) const { return m_buttons[button]; }

    static constexpr char viewModeSetting[] = "WelcomeWidget_ViewMode";

Q_SIGNALS:
    void createProjectRequest();
    void openProjectRequest();
    void copyProjectRequest();
    void renameProjectRequest();
    void deleteProjectRequest();
    void exportProjectRequest();
    void projectAccessRequest();
    void projectOwnerRequest();

public Q_SLOTS:
    void slotRefreshProjectList();
    void slotCreateProject() { Q_EMIT createProjectRequest(); }
    void slotToggleViewMode();
    void slotOpenProject() { Q_EMIT openProjectRequest(); }
    void slotCopyProject() { Q_EMIT copyProjectRequest(); }
    void slotRenameProject() { Q_EMIT renameProjectRequest(); }
    void slotDeleteProject() { Q_EMIT deleteProjectRequest(); }
    void slotExportProject() { Q_EMIT exportProjectRequest(); }
    void slotAccessProject();
    void slotOwnerProject();
    void slotCreateShareLink();
    void slotSelectionChanged() { updateButtonStates(false); }

private:
    QWidget* m_container;
    bv::Label* m_title;
    bv::ProjectOverviewWidget* m_overview;
    bv::ToolButton* m_buttons[ButtonCount] = {};
};
