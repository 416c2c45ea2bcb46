#include "DesktopClient/Projects/AccountsComponent.h"

#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/InstallerDownload.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Accounts/TokenGenerationDialog.h"
#include "DesktopClient/Accounts/UserManagement.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Projects/EditProjectInformationDialog.h"
#include "DesktopClient/Projects/ManageAccess.h"
#include "DesktopClient/Projects/ManageGroups.h"
#include "DesktopClient/Projects/ManageOwner.h"
#include "DesktopClient/Projects/ProjectCompareSetupDialog.h"
#include "DesktopClient/Projects/ProjectManagement.h"
#include "DesktopClient/Projects/SelectProjectDialog.h"
#include "DesktopClient/Projects/WelcomeWidget.h"

namespace {

const bool accountsInstalled = [] {
    AccountsInterface::install(std::make_unique<AccountsComponent>());
    return true;
}();

} // namespace

std::optional<LoginData> AccountsComponent::runLogInDialog(const std::function<void(QWidget& dialog)>& shown)
{
    LogInDialog dialog;
    dialog.applyStartArguments();
    shown(dialog);
    if (dialog.showDialog() != bv::Dialog::Ok)
        return std::nullopt;

    // A renewed single sign-on token replaces the application's, on the main thread.
    CredentialClient::setTokenRenewedHandler([](const std::string& token) {
        QMetaObject::invokeMethod(&AppBase::instance(), [token] {
            LoginData login = AppBase::instance().getLoginData();
            login.sessionToken = token;
            AppBase::instance().setLoginData(login);
        });
    });
    return dialog.getLoginData();
}

std::string AccountsComponent::getUserSettingsCollection(const LoginData& login)
{
    return UserManagement(login).getUserSettingsCollection();
}

void AccountsComponent::clearSettingsCollectionCache()
{
    UserManagement::clearSettingsCollectionCache();
}

std::string AccountsComponent::restoreSetting(const LoginData& login, const std::string& name)
{
    return UserManagement(login).restoreSetting(name);
}

bool AccountsComponent::storeSetting(const LoginData& login, const std::string& name, const std::string& text)
{
    return UserManagement(login).storeSetting(name, text);
}

bool AccountsComponent::addRecentProject(const LoginData& login, const std::string& projectName)
{
    return UserManagement(login).addRecentProject(projectName);
}

bool AccountsComponent::removeRecentProject(const LoginData& login, const std::string& projectName)
{
    return UserManagement(login).removeRecentProject(projectName);
}

QWidget* AccountsComponent::createStartPage(tt::Page& ribbonPage, const LoginData& login,
                                            const StartPageCommands& commands)
{
    UserManagement users(login);
    m_startPage = new WelcomeWidget(ribbonPage, users);
    const std::pair<void (WelcomeWidget::*)(), const std::function<void()>&> requests[] = {
        {&WelcomeWidget::createProjectRequest, commands.createProject},
        {&WelcomeWidget::openProjectRequest, commands.openProject},
        {&WelcomeWidget::copyProjectRequest, commands.copyProject},
        {&WelcomeWidget::renameProjectRequest, commands.renameProject},
        {&WelcomeWidget::deleteProjectRequest, commands.deleteProject},
        {&WelcomeWidget::exportProjectRequest, commands.exportProject},
        {&WelcomeWidget::projectAccessRequest, commands.manageAccess},
        {&WelcomeWidget::projectOwnerRequest, commands.manageOwner},
    };
    for (const auto& [request, command] : requests)
        if (command)
            QObject::connect(m_startPage, request, m_startPage, command);
    return m_startPage->getQWidget();
}

void AccountsComponent::refreshStartPage()
{
    if (m_startPage)
        m_startPage->slotRefreshProjectList();
}

void AccountsComponent::saveStartPageSettings(const LoginData& login)
{
    if (!m_startPage)
        return;
    UserManagement users(login);
    m_startPage->saveSettings(users);
}

QStringList AccountsComponent::getStartPageProjectNames() const
{
    QStringList names;
    if (m_startPage)
        for (const bv::ProjectInformation& project : m_startPage->getAllProjects())
            names << QString::fromStdString(project.getProjectName());
    names.sort();
    return names;
}

QString AccountsComponent::getStartPageProjectAt(int row) const
{
    const std::optional<bv::ProjectInformation> project =
        m_startPage ? m_startPage->getProjectInformationAt(row) : std::nullopt;
    return project ? QString::fromStdString(project->getProjectName()) : QString();
}

QString AccountsComponent::getStartPageFilterText() const
{
    return m_startPage ? m_startPage->getBasicFilterText() : QString();
}

QStringList AccountsComponent::getStartPageSelectedProjects() const
{
    QStringList names;
    if (m_startPage)
        for (const bv::ProjectInformation& project : m_startPage->getSelectedProjects())
            names << QString::fromStdString(project.getProjectName());
    return names;
}

int AccountsComponent::getStartPageViewMode() const
{
    return m_startPage ? m_startPage->getOverview().getViewMode() : bv::ProjectOverviewWidget::Tree;
}

QWidget* AccountsComponent::getStartPageLockableWidget() const
{
    return m_startPage ? m_startPage->getQWidget() : nullptr;
}

std::string AccountsComponent::exportProject(const LoginData& login, const std::string& projectName,
                                             const std::string& filePath, QObject* progress)
{
    return ProjectManagement(login, true).exportProject(projectName, filePath, progress);
}

std::string AccountsComponent::importProject(const LoginData& login, const std::string& projectName,
                                             const std::string& /*userName*/, const std::string& filePath,
                                             QObject* progress)
{
    return ProjectManagement(login, true).importProject(projectName, filePath, progress);
}

bool AccountsComponent::projectExists(const LoginData& login, const std::string& projectName, bool& failed)
{
    // A credential service that cannot be reached ends the client, so an answer is always an answer.
    failed = false;
    bool isOwner = false;
    return ProjectManagement(login).projectExists(projectName, isOwner);
}

std::optional<std::list<std::string>> AccountsComponent::findProjectNames(const LoginData& login, int limit)
{
    std::list<bv::ProjectInformation> projects;
    bool limitReached = false;
    if (!ProjectManagement(login).findProjects("", limit, projects, limitReached))
        return std::nullopt;
    std::list<std::string> names;
    for (const bv::ProjectInformation& project : projects)
        names.push_back(project.getProjectName());
    return names;
}

bool AccountsComponent::deleteProject(const LoginData& login, const std::string& projectName, std::string& refusal)
{
    // The preview loader may be reading the project's collection.
    if (m_startPage)
        m_startPage->getOverview().stopPreviewWorker();
    ProjectManagement projects(login);
    const bool deleted = projects.deleteProject(projectName);
    refusal = projects.getRefusal();
    if (!deleted)
        return false;
    UserManagement(login).removeRecentProject(projectName);
    return true;
}

bool AccountsComponent::downloadFrontendInstaller(const std::string& hubSessionServiceUrl, const std::string& fileName,
                                                  std::string& folder, std::string& error, QWidget* /*progressParent*/,
                                                  int timeout)
{
    return ::downloadFrontendInstaller(hubSessionServiceUrl, fileName, folder, error, timeout);
}

void AccountsComponent::showManageGroupsDialog(const LoginData& login, QWidget* parent)
{
    ManageGroups dialog(login, parent);
    dialog.showDialog();
}

void AccountsComponent::showAccessTokenDialog(const LoginData& login, QWidget* parent)
{
    bv::TokenGenerationDialog dialog(login, parent);
    dialog.showDialog();
}

void AccountsComponent::showManageAccessDialog(const LoginData& login, const std::string& projectName, QWidget* parent)
{
    ManageAccess dialog(login, projectName, parent);
    dialog.showDialog();
}

void AccountsComponent::showManageOwnerDialog(const LoginData& login, const std::string& projectName, QWidget* parent)
{
    ManageProjectOwner dialog(login, projectName, login.userName, parent);
    dialog.showDialog();
}

bool AccountsComponent::canAccessProject(const LoginData& login, const std::string& projectName)
{
    ProjectManagement projects(login);
    return projects.canAccessProject(projects.getProjectCollection(projectName));
}

namespace {

bv::DialogCfg readDialogConfig(const std::string& json)
{
    bv::DialogCfg config;
    bv::JsonDocument document;
    document.parse(json);
    if (document.IsObject())
        config.setFromJsonObject(document.getConstObject());
    return config;
}

} // namespace

void AccountsComponent::showEditProjectInformationDialog(const LoginData& login, const std::string& projectName,
                                                         const std::string& senderUrl,
                                                         const std::string& callbackAction, QWidget* parent)
{
    EditProjectInformationDialog dialog(senderUrl, callbackAction, login, projectName, parent);
    dialog.showDialog();
}

std::optional<std::string> AccountsComponent::showProjectCompareSetupDialog(const std::string& dialogConfigJson,
                                                                            QWidget* parent)
{
    ProjectCompareSetupDialog dialog(readDialogConfig(dialogConfigJson), parent);
    if (dialog.showDialog() != bv::Dialog::Ok)
        return std::nullopt;
    return dialog.createConfig().toJson();
}

std::optional<std::string> AccountsComponent::showSelectProjectDialog(const std::string& dialogConfigJson,
                                                                      QWidget* parent)
{
    SelectProjectDialog dialog(readDialogConfig(dialogConfigJson), parent);
    if (dialog.showDialog() != bv::Dialog::Ok)
        return std::nullopt;
    return dialog.getSelectedProject().getProjectName();
}
