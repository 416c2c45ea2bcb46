// Creating and opening projects from the start page, and what its other project commands share.

#include "BVCore/Logging/Log.h"
#include "BVWidgets/Dialogs/CreateProjectDialog.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Projects/ProjectManagement.h"

#include <vector>

namespace {

constexpr char c_createTitle[] = "Create New Project";
constexpr char c_typeSetting[] = "CreateProject.Type";
constexpr char c_templateSetting[] = "CreateProject.Template";

} // namespace

void AppBase::closeOpenProjectUnsaved()
{
    if (m_currentProjectInfo.getProjectName().empty())
        return;
    if (m_session)
        m_session->closeProject(false);
    setAppState(ProjectOpenState, false);
}

void AppBase::waitUntilReleased(const std::string& projectName)
{
    if (m_session)
        m_session->waitUntilReleased(projectName);
}

bool AppBase::isOpenedElsewhere(const std::string& projectName, const std::string& title)
{
    if (!m_session || projectName == m_currentProjectInfo.getProjectName())
        return false;
    std::string user;
    if (!m_session->projectIsOpened(projectName, user))
        return false;
    showMessagePrompt(title,
                      "The project with the name \"" + projectName +
                          "\" does already exist and is currently opened "
                          "by user: \"" +
                          user + "\".",
                      {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
    return true;
}

std::string AppBase::singleSelectedProject(const char* origin)
{
    const AccountsInterface* accounts = AccountsInterface::instance();
    const QStringList selected = accounts ? accounts->getStartPageSelectedProjects() : QStringList();
    if (selected.size() != 1) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Invalid selection");
        return {};
    }
    return selected.front().toStdString();
}

bool AppBase::isOpenedAnywhere(const std::string& projectName, const std::string& title)
{
    std::string user;
    if (projectName == m_currentProjectInfo.getProjectName())
        user = m_loginData.userName;
    else if (!m_session || !m_session->projectIsOpened(projectName, user))
        return false;
    showMessagePrompt(
        title, "The project with the name \"" + projectName + "\" is currently opened by user: \"" + user + "\".", {},
        bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
    return true;
}

void AppBase::slotCreateProject()
{
    constexpr const char* origin = "AppBase::slotCreateProject";
    ProjectManagement projects(m_loginData);
    if (!projects.InitializeConnection()) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Failed to initialize connection");
        return;
    }
    if (!m_session) {
        showMessagePrompt(c_createTitle, "Projects cannot be created: this client has no session component.", {},
                          bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        return;
    }
    if (!askToSaveProject(c_createTitle))
        return;

    AccountsInterface& accounts = *AccountsInterface::instance();
    bv::CreateProjectDialog dialog(mainWindow());
    dialog.setProjectTemplates(m_session->getListOfProjectTemplates());
    // What the user typed into the list's name filter is the proposed name.
    dialog.setCurrentProjectName(accounts.getStartPageFilterText());
    dialog.selectProjectType(accounts.restoreSetting(m_loginData, c_typeSetting),
                             accounts.restoreSetting(m_loginData, c_templateSetting));
    const auto connection =
        connect(&dialog, &bv::CreateProjectDialog::createProject, &dialog, &bv::CreateProjectDialog::closeOk);
    const bv::Dialog::DialogResult result = dialog.showDialog();
    disconnect(connection);
    if (result != bv::Dialog::Ok)
        return;

    const std::string name = dialog.getProjectName();
    const std::string type = dialog.getProjectType();
    const std::string templateName = dialog.getTemplateName(true);

    // The name that the user settled on is checked, since that is the project an overwrite deletes.
    bool isOwner = false;
    if (projects.projectExists(name, isOwner)) {
        if (!isOwner) {
            showMessagePrompt(c_createTitle,
                              "A project with the name \"" + name +
                                  "\" does already exist and belongs to another owner.",
                              {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
            return;
        }
        if (isOpenedElsewhere(name, c_createTitle))
            return;
        const auto answer =
            showMessagePrompt(c_createTitle,
                              "A project with the name \"" + name +
                                  "\" does already exist. Do you want to overwrite it?\nThis cannot "
                                  "be undone.",
                              {}, bv::MessageDialogCfg::Warning,
                              bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No});
        if (answer != bv::MessageDialogCfg::Yes)
            return;
        if (name == m_currentProjectInfo.getProjectName()) {
            closeOpenProjectUnsaved();
            waitUntilReleased(name);
        }
        if (!projects.deleteProject(name)) {
            showMessagePrompt(c_createTitle,
                              projects.describeRefusal("The project \"" + name + "\" could not be overwritten."), {},
                              bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
            return;
        }
        accounts.refreshStartPage();
    }

    if (!projects.createProject(name, type, templateName)) {
        showMessagePrompt(c_createTitle, projects.describeRefusal("The project \"" + name + "\" could not be created."),
                          {}, bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        accounts.refreshStartPage();
        return;
    }
    accounts.addRecentProject(m_loginData, name);
    accounts.storeSetting(m_loginData, c_typeSetting, type);
    accounts.storeSetting(m_loginData, c_templateSetting, templateName);
    accounts.refreshStartPage();

    closeOpenProjectUnsaved();
    slotOpenSpecificProject(QString::fromStdString(name), {});
}

void AppBase::slotOpenProject()
{
    const QStringList selected = AccountsInterface::instance()->getStartPageSelectedProjects();
    if (selected.isEmpty())
        return;
    if (selected.size() > 1) {
        BV_LOG_AS("AppBase::slotOpenProject", bv::ERROR_LOG, "Can not open multiple projects");
        return;
    }
    slotOpenSpecificProject(selected.front(), {});
}

void AppBase::slotDeleteProject()
{
    constexpr const char* title = "Delete Project";
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return;
    const QStringList selected = accounts->getStartPageSelectedProjects();
    if (selected.isEmpty())
        return;
    const std::string question =
        selected.size() == 1 ? "Do you want to delete the project \"" + selected.front().toStdString() +
                                   "\"?\nThis operation can not be undone."
                             : "Do you want to delete the selected projects (" + std::to_string(selected.size()) +
                                   " projects selected)? This operation can not be undone.";
    if (showMessagePrompt("Confirm Delete", question, {}, bv::MessageDialogCfg::Warning,
                          bv::MessageDialogCfg::BasicButtons{bv::MessageDialogCfg::Yes, bv::MessageDialogCfg::No}) !=
        bv::MessageDialogCfg::Yes)
        return;

    std::string failed;
    std::vector<std::string> deleted;
    for (const QString& entry : selected) {
        const std::string name = entry.toStdString();
        // A project that somebody works in stays; the open one of this client closes first.
        if (name != m_currentProjectInfo.getProjectName() && isOpenedAnywhere(name, title))
            continue;
        if (name == m_currentProjectInfo.getProjectName()) {
            closeOpenProjectUnsaved();
            waitUntilReleased(name);
        }
        std::string refusal;
        if (accounts->deleteProject(m_loginData, name, refusal))
            deleted.push_back(name);
        else
            failed += "\n" + name + (refusal.empty() ? std::string() : ": " + refusal);
    }
    if (!deleted.empty()) {
        slotDisplayStateMessage(QString::fromStdString(deleted.size() == 1
                                                           ? "The project \"" + deleted.front() + "\" is deleted."
                                                           : std::to_string(deleted.size()) + " projects are deleted."),
                                stateMessageTime);
    }
    if (!failed.empty())
        showMessagePrompt(title, "These projects could not be deleted:" + failed, {}, bv::MessageDialogCfg::Critical,
                          bv::MessageDialogCfg::Ok);
    accounts->refreshStartPage();
}

void AppBase::slotManageProjectAccess()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return;
    const std::string name = singleSelectedProject("AppBase::slotManageProjectAccess");
    if (name.empty())
        return;
    lockWholeUi(true);
    accounts->showManageAccessDialog(m_loginData, name, mainWindow());
    lockWholeUi(false);
}

void AppBase::slotManageProjectOwner()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return;
    const std::string name = singleSelectedProject("AppBase::slotManageProjectOwner");
    if (name.empty())
        return;
    accounts->showManageOwnerDialog(m_loginData, name, mainWindow());
    if (!accounts->canAccessProject(m_loginData, name)) {
        // Given away: whatever was not saved can no longer be stored there.
        if (name == m_currentProjectInfo.getProjectName())
            closeOpenProjectUnsaved();
        if (!accounts->removeRecentProject(m_loginData, name))
            BV_LOG_AS("AppBase::slotManageProjectOwner", bv::ERROR_LOG, "User manager connection failed");
    }
    accounts->refreshStartPage();
}

void AppBase::slotOpenProjectFromIndex(int _index)
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!m_welcomeScreen || !accounts) {
        BV_LOG_AS("AppBase::slotOpenProjectFromIndex", bv::ERROR_LOG, "No welcome screen available");
        return;
    }
    const QString project = accounts->getStartPageProjectAt(_index);
    if (!project.isEmpty())
        slotOpenSpecificProject(project, {});
}

void AppBase::slotRefreshProjectOverivew()
{
    if (!m_welcomeScreen) {
        BV_LOG_AS("AppBase::slotRefreshProjectOverivew", bv::ERROR_LOG, "No welcome screen available");
        return;
    }
    AccountsInterface::instance()->refreshStartPage();
}
