#pragma once

#include "BVSystem/Types/Flags.h"
#include "BVWidgets/Dialogs/Dialog.h"
#include "DesktopClient/Accounts/LogInHSSEntry.h"
#include "DesktopClient/Accounts/LoginData.h"

#include <QSettings>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class UserManagement;
class StartArgumentParser;

namespace bv {
class CheckBox;
class ComboButton;
class InteractiveLabel;
class Label;
class LineEdit;
class PushButton;
} // namespace bv

/// The first window of the client: the user picks a hub session service, and logs in with a name and password or
/// with the account of the desktop, or registers. The network work runs on worker threads, whose one result comes
/// back to the result slots. After a successful login the dialog ends with Ok and holds the login data.
class LogInDialog : public bv::Dialog {
    Q_OBJECT

public:
    enum ConfigFlag : uint64_t { NoConfigFlags = 0, NoRegistration = 0x1 };
    using Config = bv::Flags<ConfigFlag>;

    enum WorkerError : int {
        NoError = 0,
        SessionServiceConnectionFailed = 2,
        IncompatibleVersions = 3,
        InvalidSessionServiceResponse = 4,
        InvalidSessionServiceResponseSyntax = 5,
        CredentialServiceConnectionFailed = 6,
        InvalidCredentials = 7,
        DatabaseConnectionFailed = 8,
        InvalidData = 9,
        AccountCreationFailed = 10,
        PasswordChangeFailed = 11,
    };
    Q_ENUM(WorkerError)

    LogInDialog();
    ~LogInDialog() override;

    /// Applies the client's start arguments: login data or a hub session service to log in at, and then the login
    /// itself once the dialog runs. A service that is not in the user's list is used only after the user agreed.
    void applyStartArguments();
    void applyStartArguments(const StartArgumentParser& arguments);

    const LoginData& getLoginData() const { return m_loginData; }
    const Config& getConfig() const { return m_config; }
    void setConfig(Config config);

    const std::vector<LogInHSSEntry>& getSessionServices() const { return m_sessionServices; }
    std::optional<LogInHSSEntry> findCurrentHssEntry() const;
    bool isWorkerRunning() const { return m_workerRunning; }
    bool isRegistrationMode() const { return m_registrationMode; }
    bool isSingleSignOnMode() const { return m_singleSignOnMode; }
    bool isHssEnforced() const { return m_enforcedEntry.has_value(); }

    /// The worker steps, also used by tests without the dialog's window.
    static WorkerError checkBuildInformation(const LogInHSSEntry& entry);
    static WorkerError requestGlobalServices(LoginData& login);

Q_SIGNALS:
    void dialogShown();
    void configChanged(LogInDialog::Config config);
    /// The user wants the client of the back end's build from this hub session service address.
    void installerDownloadRequested(const QString& hubSessionServiceUrl);

public Q_SLOTS:
    void applyConfig(LogInDialog::Config config);

    void slotLogIn();
    void slotRegister();
    void slotChangePassword();
    void slotToggleLogInAndRegisterMode();
    void slotToggleChangePasswordMode();
    void slotHSSChanged();
    void slotPasswordChanged();

    void slotLogInSuccess();
    void slotRegisterSuccess();
    void slotChangePasswordSuccess();
    void slotWorkerError(LogInDialog::WorkerError code);
    void slotWorkerCustomFeedback(const QString& title, const QString& feedback);

protected:
    void showEvent(QShowEvent* event) override;
    bool mayCloseDialogWindow() override;

private:
    struct WorkerInput;
    struct WorkerOutput;

    void buildControls();
    void connectControls();
    void initializeHssData();
    void fillSessionServiceSelector();
    void storeSessionServiceList();
    void editSessionServiceList();
    void enforceHSS(const LogInHSSEntry& entry);
    void saveUserSettings();

    void setControlsEnabled(bool enabled);
    void setControlsForLogIn();
    void setControlsForSingleSignOn(bool resize);
    void setControlsForRegistration();

    /// The tool tip of a refused input, at the control.
    void showInputHint(QWidget* control, const QString& text);
    /// False, with the hint shown, when no usable entry is chosen.
    bool checkEntry(std::optional<LogInHSSEntry>& entry);
    /// False, with the hint shown, when the name is missing or the new password is empty, short or not confirmed.
    /// `mismatch` is the hint for the last case.
    bool checkNewCredentials(bv::LineEdit* password, const QString& mismatch);
    void startWorker(WorkerInput input, WorkerOutput (*worker)(WorkerInput));
    void finishWorker(const WorkerOutput& output);

    static WorkerOutput logInWorker(WorkerInput input);
    static WorkerOutput registerWorker(WorkerInput input);
    static WorkerOutput changePasswordWorker(WorkerInput input);
    static WorkerError logInWithPassword(const WorkerInput& input, UserManagement& users, LoginData& login);

    QSettings m_settings;
    LoginData m_loginData;
    std::vector<LogInHSSEntry> m_sessionServices;
    std::optional<LogInHSSEntry> m_enforcedEntry;
    std::string m_savedPassword;
    std::string m_savedPasswordAddress;
    QString m_passwordModeUserName;
    std::string m_errorDetail;
    std::string m_refusal;
    Config m_config;

    bool m_savedPasswordInUse = false;
    bool m_workerRunning = false;
    bool m_registrationMode = false;
    bool m_changePasswordMode = false;
    bool m_singleSignOnMode = false;
    bool m_singleSignOnControlsApplied = false;

    bv::ComboButton* m_sessionServiceSelector;
    bv::Label* m_userNameLabel;
    bv::LineEdit* m_userName;
    bv::Label* m_passwordLabel;
    bv::LineEdit* m_password;
    bv::Label* m_newPasswordLabel;
    bv::LineEdit* m_newPassword;
    bv::Label* m_confirmLabel;
    bv::LineEdit* m_confirm;
    bv::CheckBox* m_savePassword;
    bv::PushButton* m_logInButton;
    bv::PushButton* m_registerButton;
    bv::PushButton* m_changePasswordButton;
    bv::PushButton* m_exitButton;
    bv::InteractiveLabel* m_changePasswordLabel;
    bv::InteractiveLabel* m_registerLabel;
};
