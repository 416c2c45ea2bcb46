#pragma once

#include "DesktopClient/Accounts/AccountsInterface.h"

class WelcomeWidget;

/// The client's accounts and projects as the shell asks for them: the login dialog, the user's settings, the start
/// page and the work on stored projects. It is installed when the program starts.
class AccountsComponent : public AccountsInterface {
public:
    std::optional<LoginData> runLogInDialog(const std::function<void(QWidget& dialog)>& shown) override;

    std::string getUserSettingsCollection(const LoginData& login) override;
    void clearSettingsCollectionCache() override;
    std::string restoreSetting(const LoginData& login, const std::string& name) override;
    bool storeSetting(const LoginData& login, const std::string& name, const std::string& text) override;
    bool addRecentProject(const LoginData& login, const std::string& projectName) override;
    bool removeRecentProject(const LoginData& login, const std::string& projectName) override;

    QWidget* createStartPage(tt::Page& ribbonPage, const LoginData& login, const StartPageCommands& commands) override;
    void refreshStartPage() override;
    void saveStartPageSettings(const LoginData& login) override;
    QStringList getStartPageProjectNames() const override;
    QString getStartPageProjectAt(int row) const override;
    QString getStartPageFilterText() const override;
    QStringList getStartPageSelectedProjects() const override;
    int getStartPageViewMode() const override;
    QWidget* getStartPageLockableWidget() const override;

    std::string exportProject(const LoginData& login, const std::string& projectName, const std::string& filePath,
                              QObject* progress) override;
    std::string importProject(const LoginData& login, const std::string& projectName, const std::string& userName,
                              const std::string& filePath, QObject* progress) override;
    bool projectExists(const LoginData& login, const std::string& projectName, bool& failed) override;
    std::optional<std::list<std::string>> findProjectNames(const LoginData& login, int limit) override;
    bool deleteProject(const LoginData& login, const std::string& projectName, std::string& refusal) override;

    bool downloadFrontendInstaller(const std::string& hubSessionServiceUrl, const std::string& fileName,
                                   std::string& folder, std::string& error, QWidget* progressParent,
                                   int timeout) override;

    void showManageGroupsDialog(const LoginData& login, QWidget* parent) override;
    void showAccessTokenDialog(const LoginData& login, QWidget* parent) override;
    void showManageAccessDialog(const LoginData& login, const std::string& projectName, QWidget* parent) override;
    void showManageOwnerDialog(const LoginData& login, const std::string& projectName, QWidget* parent) override;
    bool canAccessProject(const LoginData& login, const std::string& projectName) override;

    void showEditProjectInformationDialog(const LoginData& login, const std::string& projectName,
                                          const std::string& senderUrl, const std::string& callbackAction,
                                          QWidget* parent) override;
    std::optional<std::string> showProjectCompareSetupDialog(const std::string& dialogConfigJson,
                                                             QWidget* parent) override;
    std::optional<std::string> showSelectProjectDialog(const std::string& dialogConfigJson, QWidget* parent) override;

    WelcomeWidget* getStartPage() const { return m_startPage; }

private:
    WelcomeWidget* m_startPage = nullptr;
};
