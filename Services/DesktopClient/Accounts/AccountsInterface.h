#pragma once

#include "DesktopClient/Accounts/LoginData.h"

#include <QStringList>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

class QObject;
class QWidget;

namespace tt {
class Page;
}

/// What the shell asks of the accounts and projects part of the client: the login dialog, the user's stored settings,
/// the start page and the requests about projects. That part installs its implementation once, before the login; the
/// shell reports a missing one as an error instead of logging anybody in.
class AccountsInterface {
public:
    virtual ~AccountsInterface() = default;

    /// The one implementation, or null.
    static AccountsInterface* instance();
    static void install(std::unique_ptr<AccountsInterface> accounts);

    /// Shows the login dialog modally, with the start arguments applied. `shown` receives the dialog just before it
    /// runs, and the dialog is the parent of what the client shows meanwhile. The login data when the user logged in.
    virtual std::optional<LoginData> runLogInDialog(const std::function<void(QWidget& dialog)>& shown) = 0;

    /// The name of the user's settings collection; empty when it cannot be had.
    virtual std::string getUserSettingsCollection(const LoginData& login) = 0;
    virtual void clearSettingsCollectionCache() = 0;
    /// Empty when the setting is not stored.
    virtual std::string restoreSetting(const LoginData& login, const std::string& name) = 0;
    /// False when the text was not stored.
    virtual bool storeSetting(const LoginData& login, const std::string& name, const std::string& text) = 0;
    /// Puts the project first among the user's ten recent ones.
    virtual bool addRecentProject(const LoginData& login, const std::string& projectName) = 0;
    virtual bool removeRecentProject(const LoginData& login, const std::string& projectName) = 0;

    /// What the start page's project buttons do. The part that owns the project commands gives them when the page is
    /// made; a button whose command is empty stays unconnected.
    struct StartPageCommands {
        std::function<void()> createProject;
        std::function<void()> openProject;
        std::function<void()> copyProject;
        std::function<void()> renameProject;
        std::function<void()> deleteProject;
        std::function<void()> exportProject;
        std::function<void()> manageAccess;
        std::function<void()> manageOwner;
    };

    /// The start page, a child of nothing, whose buttons go into the ribbon's "Start" page and run `commands`.
    virtual QWidget* createStartPage(tt::Page& ribbonPage, const LoginData& login,
                                     const StartPageCommands& commands) = 0;
    virtual void refreshStartPage() = 0;
    virtual void saveStartPageSettings(const LoginData& login) = 0;
    virtual QStringList getStartPageProjectNames() const = 0;
    virtual QStringList getStartPageSelectedProjects() const = 0;
    /// The project in that row of the start page's list; empty when there is none.
    virtual QString getStartPageProjectAt(int row) const = 0;
    /// The text of the list's name filter, which a new project is proposed to be called.
    virtual QString getStartPageFilterText() const = 0;
    virtual int getStartPageViewMode() const = 0;
    /// The widget that locks of the whole user interface disable.
    virtual QWidget* getStartPageLockableWidget() const = 0;

    /// Error texts, empty on success. Progress goes to the slot "slotSetProgressBarValue(int)" of `progress`, by
    /// queued calls; none where it is null.
    virtual std::string exportProject(const LoginData& login, const std::string& projectName,
                                      const std::string& filePath, QObject* progress) = 0;
    virtual std::string importProject(const LoginData& login, const std::string& projectName,
                                      const std::string& userName, const std::string& filePath, QObject* progress) = 0;
    /// `failed` tells that the question could not be answered.
    virtual bool projectExists(const LoginData& login, const std::string& projectName, bool& failed) = 0;
    /// `refusal` is the credential service's reason when it refused, and empty otherwise.
    virtual bool deleteProject(const LoginData& login, const std::string& projectName, std::string& refusal) = 0;
    /// The names of at most `limit` projects that the user may open; none when they could not be asked for.
    virtual std::optional<std::list<std::string>> findProjectNames(const LoginData& login, int limit) = 0;

    /// Downloads the client installer into a new folder; false with an error text when that fails.
    virtual bool downloadFrontendInstaller(const std::string& hubSessionServiceUrl, const std::string& fileName,
                                           std::string& folder, std::string& error, QWidget* progressParent,
                                           int timeout) = 0;

    virtual void showManageGroupsDialog(const LoginData& login, QWidget* parent) = 0;
    /// The dialog that creates an access token of the user.
    virtual void showAccessTokenDialog(const LoginData& login, QWidget* parent) = 0;
    /// The dialog of the users and groups who may open the project.
    virtual void showManageAccessDialog(const LoginData& login, const std::string& projectName, QWidget* parent) = 0;
    /// The dialog in which the user hands the project to another owner.
    virtual void showManageOwnerDialog(const LoginData& login, const std::string& projectName, QWidget* parent) = 0;
    /// Whether the user may still open the project.
    virtual bool canAccessProject(const LoginData& login, const std::string& projectName) = 0;

    // The dialogs that services ask for. Without an implementation they show nothing and answer nothing.

    /// "Project.EditInformation": the open project's information, handed to the service as it asked.
    virtual void showEditProjectInformationDialog(const LoginData& /*login*/, const std::string& /*projectName*/,
                                                  const std::string& /*senderUrl*/,
                                                  const std::string& /*callbackAction*/, QWidget* /*parent*/)
    {}
    /// "UI.ProjectCompareSetupDialog": the JSON text of the comparison configuration, or nothing when cancelled.
    virtual std::optional<std::string> showProjectCompareSetupDialog(const std::string& /*dialogConfigJson*/,
                                                                     QWidget* /*parent*/)
    {
        return std::nullopt;
    }
    /// "UI.ProjectSelectDialog": the chosen project's name, or nothing when cancelled.
    virtual std::optional<std::string> showSelectProjectDialog(const std::string& /*dialogConfigJson*/,
                                                               QWidget* /*parent*/)
    {
        return std::nullopt;
    }
};
