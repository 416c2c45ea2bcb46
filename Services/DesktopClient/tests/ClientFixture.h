#pragma once

#include "DesktopClient/Accounts/AccountsInterface.h"
#include "Support/Widgets/WidgetTest.h"

#include <QLabel>
#include <map>
#include <set>

/// Accounts whose login always succeeds as "alice" and whose settings live in memory: the client's shell can be
/// tested without the back end. The login dialog is a plain dialog that is accepted at once.
class MemoryAccounts : public AccountsInterface {
public:
    std::map<std::string, std::string> settings;
    bool cancelLogin = false;
    int loginDialogs = 0;

    std::optional<LoginData> runLogInDialog(const std::function<void(QWidget& dialog)>& shown) override;
    std::string getUserSettingsCollection(const LoginData&) override { return "alice_settings"; }
    void clearSettingsCollectionCache() override {}
    std::string restoreSetting(const LoginData&, const std::string& name) override { return settings[name]; }
    bool storeSetting(const LoginData&, const std::string& name, const std::string& text) override
    {
        settings[name] = text;
        return true;
    }
    bool addRecentProject(const LoginData&, const std::string&) override { return true; }
    QWidget* createStartPage(tt::Page& ribbonPage, const LoginData& login, AppBase& application) override;
    void refreshStartPage() override { ++startPageRefreshes; }
    void saveStartPageSettings(const LoginData&) override {}
    QStringList getStartPageProjectNames() const override { return {"Beta", "Alpha"}; }
    QStringList getStartPageSelectedProjects() const override { return {}; }
    int getStartPageViewMode() const override { return 1; }
    QWidget* getStartPageLockableWidget() const override { return startPage; }
    std::string exportProject(const LoginData&, const std::string&, const std::string&, AppBase&) override
    {
        return {};
    }
    std::string importProject(const LoginData&, const std::string&, const std::string&, const std::string&,
                              AppBase&) override
    {
        return {};
    }
    bool projectExists(const LoginData&, const std::string& name, bool& failed) override
    {
        failed = false;
        return existingProjects.contains(name);
    }
    bool deleteProject(const LoginData&, const std::string&) override { return true; }
    bool downloadFrontendInstaller(const std::string&, const std::string&, std::string&, std::string& error, QWidget*,
                                   int) override
    {
        error = "Unable to get frontend installer size.";
        return false;
    }
    void showManageGroupsDialog(const LoginData&, QWidget*) override {}
    void showAccessTokenDialog(const LoginData&, QWidget*) override {}

    QLabel* startPage = nullptr;
    int startPageRefreshes = 0;
    std::set<std::string> existingProjects;
};

/// Starts the client's application object as its program does, without the event loop.
class ClientTest : public bv::test::WidgetTest {
protected:
    ClientTest();

    /// Logs in through the memory accounts; the main window is then up.
    void logIn();

    MemoryAccounts* m_accounts;
};
