#include "DesktopClient/Projects/WelcomeWidget.h"

#include "BVCore/Logging/Log.h"
#include "BVFrontendConnectorAPI/Interface/WindowAPI.h"
#include "BVWidgets/Controls/Label.h"
#include "BVWidgets/Controls/ToolButton.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "DesktopClient/Accounts/UserManagement.h"
#include "DesktopClient/Application/AppBase.h"
#include "TabToolbar/Group.h"
#include "TabToolbar/Page.h"

#include <QApplication>
#include <QClipboard>
#include <QOpenGLWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

struct ButtonDescription {
    const char* text;
    const char* toolTip;
    const char* icon;
    void (WelcomeWidget::*slot)();
};

const ButtonDescription buttonDescriptions[WelcomeWidget::ButtonCount] = {
    {"Create", "Create new project", "ToolBar/CreateProject.png", &WelcomeWidget::slotCreateProject},
    {"Refresh", "Refresh project list", "ToolBar/RefreshProjects.png", &WelcomeWidget::slotRefreshProjectList},
    {"List View", "Switch to List View", "ToolBar/ListView.png", &WelcomeWidget::slotToggleViewMode},
    {"Open", "Open selected project", "ToolBar/OpenProject.png", &WelcomeWidget::slotOpenProject},
    {"Copy", "Copy selected project", "ToolBar/CopyProject.png", &WelcomeWidget::slotCopyProject},
    {"Rename", "Rename selected project", "ToolBar/RenameProject.png", &WelcomeWidget::slotRenameProject},
    {"Delete", "Delete (Del)", "ToolBar/DeleteProject.png", &WelcomeWidget::slotDeleteProject},
    {"Export", "Export selected project(s)", "ToolBar/ExportProject.png", &WelcomeWidget::slotExportProject},
    {"Access", "Manage Access for selected projects", "ToolBar/ManageProjectAccess.png",
     &WelcomeWidget::slotAccessProject},
    {"Owner", "Manage Owner of selected projects", "ToolBar/ChangeProjectOwner.png", &WelcomeWidget::slotOwnerProject},
    {"Share", "Create Share Link for selected project.", "ToolBar/CreateShareLink.png",
     &WelcomeWidget::slotCreateShareLink},
};

} // namespace

WelcomeWidget::WelcomeWidget(tt::Page& ribbonPage, UserManagement& users, QWidget* parent)
    : QObject(parent), m_container(new QWidget(parent)), m_title(new bv::Label("Projects")),
      m_overview(new bv::ProjectOverviewWidget(m_container))
{
    auto* layout = new QVBoxLayout(m_container);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(28);
    m_title->setFont(titleFont);
    layout->addWidget(m_title, 0);
    m_overview->setMultiSelectionEnabled(true);
    layout->addWidget(m_overview, 1);

    connect(m_overview, &bv::ProjectOverviewWidget::selectionChanged, this, &WelcomeWidget::slotSelectionChanged);
    connect(m_overview, &bv::ProjectOverviewWidget::projectOpenRequested, this, &WelcomeWidget::slotOpenProject);
    connect(m_overview, &bv::ProjectOverviewWidget::filterReturnPressed, this, &WelcomeWidget::slotCreateProject);

    // The page holds one OpenGL widget, so that the contexts of the views that follow share with it.
    auto* openGl = new QOpenGLWidget;
    openGl->setMaximumSize(1, 1);
    layout->addWidget(openGl, 0);

    tt::Group* groups[] = {ribbonPage.AddGroup("Project"), ribbonPage.AddGroup("Edit Project")};
    for (tt::Group* group : groups)
        group->setObjectName("BV_TTBGroup");
    const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    for (int index = 0; index < ButtonCount; index++) {
        const ButtonDescription& description = buttonDescriptions[index];
        tt::Group* group = groups[index < Open ? 0 : 1];
        auto* button = new bv::ToolButton(bv::IconManager::getIcon(description.icon), description.text, group);
        button->setAutoRaise(true);
        button->setIconSize(QSize(iconSize, iconSize));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setToolTipDuration(3000);
        button->setToolTip(description.toolTip);
        connect(button, &QToolButton::clicked, this, description.slot);
        group->AddWidget(button);
        m_buttons[index] = button;
    }

    updateButtonStates(false);
    const std::string stored = users.restoreSetting(viewModeSetting);
    setViewMode(stored.empty() ? bv::ProjectOverviewWidget::Tree
                               : bv::ProjectOverviewWidget::viewModeFromString(QString::fromStdString(stored)));
}

void WelcomeWidget::setViewMode(bv::ProjectOverviewWidget::ViewMode mode)
{
    m_overview->setViewMode(mode);
    bv::ToolButton* toggle = m_buttons[ViewToggle];
    switch (mode) {
    case bv::ProjectOverviewWidget::List:
        toggle->setIcon(bv::IconManager::getIcon("ToolBar/TreeView.png"));
        toggle->setText("View as Tree");
        toggle->setToolTip("Switch to Tree View");
        break;
    case bv::ProjectOverviewWidget::Tree:
        toggle->setIcon(bv::IconManager::getIcon("ToolBar/ListView.png"));
        toggle->setText("View as List");
        toggle->setToolTip("Switch to List View");
        break;
    default: BV_LOG_ERROR("Invalid ViewMode (" << int(mode) << ")"); break;
    }
}

void WelcomeWidget::saveSettings(UserManagement& users) const
{
    users.storeSetting(viewModeSetting, bv::ProjectOverviewWidget::toString(m_overview->getViewMode()).toStdString());
}

void WelcomeWidget::slotToggleViewMode()
{
    setViewMode(m_overview->getViewMode() == bv::ProjectOverviewWidget::Tree ? bv::ProjectOverviewWidget::List
                                                                             : bv::ProjectOverviewWidget::Tree);
}

void WelcomeWidget::updateButtonStates(bool locked)
{
    const std::list<bv::ProjectInformation> selected = getSelectedProjects();
    const std::string& user = AppBase::instance().getLoginData().userName;
    const bool allOwned = std::all_of(selected.begin(), selected.end(), [&user](const bv::ProjectInformation& project) {
        return project.getUserName() == user;
    });
    const size_t count = locked ? 0 : selected.size();
    const bool one = count == 1;
    m_buttons[Open]->setEnabled(one);
    m_buttons[Copy]->setEnabled(one);
    m_buttons[Rename]->setEnabled(one && allOwned);
    m_buttons[Delete]->setEnabled(count >= 1 && allOwned);
    m_buttons[Export]->setEnabled(one);
    m_buttons[Access]->setEnabled(one && allOwned);
    m_buttons[Owner]->setEnabled(one && allOwned);
    m_buttons[Share]->setEnabled(one);
}

void WelcomeWidget::setWidgetLocked(bool locked)
{
    m_container->setEnabled(!locked);
    updateButtonStates(locked);
    m_buttons[Create]->setEnabled(!locked);
    m_buttons[Refresh]->setEnabled(!locked);
}

void WelcomeWidget::slotRefreshProjectList()
{
    m_overview->refreshProjects();
    m_overview->updateFilterOptions();
    updateButtonStates(false);
}

void WelcomeWidget::slotAccessProject()
{
    Q_EMIT projectAccessRequest();
    slotRefreshProjectList();
}

void WelcomeWidget::slotOwnerProject()
{
    Q_EMIT projectOwnerRequest();
    slotRefreshProjectList();
}

void WelcomeWidget::slotCreateShareLink()
{
    const std::list<bv::ProjectInformation> selected = getSelectedProjects();
    if (selected.size() != 1) {
        BV_LOG_WARNING("Create Share Link is only available for a single project.");
        return;
    }
    StartArgumentParser arguments;
    arguments.setAutoLogin(AppBase::instance().getLoginData().hubSessionService);
    arguments.setProjectToOpen(selected.front());
    const QString link = arguments.createShareLink(AppBase::instance().getLoginData().hubSessionService);
    if (link.isEmpty()) {
        BV_LOG_ERROR("Failed to create share link.");
        return;
    }
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) {
        BV_LOG_ERROR("Failed to access clipboard.");
        return;
    }
    clipboard->setText(link);
    bv::WindowAPI::displayTemporaryStateMessage("Share link copied to clipboard", 5000);
}
