#include "BVCommunication/Actions/CredentialRefusals.h"
#include "BVCommunication/Actions/Hub.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVCore/Logging/LogMessage.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVSystem/Machine/SystemInformation.h"
#include "BVWidgets/Controls/CheckBox.h"
#include "BVWidgets/Controls/LineEdit.h"
#include "BVWidgets/Style/IconManager.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Accounts/SignOn.h"
#include "DesktopClient/Accounts/UserManagement.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <thread>

struct LogInDialog::WorkerInput {
    LogInHSSEntry entry;
    std::string userName;
    std::string password;
    bool passwordIsEncrypted = false;
    /// For a password change.
    std::string newPassword = {};
};

struct LogInDialog::WorkerOutput {
    enum Kind { Success, Registered, PasswordChanged, Feedback, Error } kind = Error;
    WorkerError code = NoError;
    LoginData login;
    std::string errorDetail;
    /// The credential service's reason, told in the message itself.
    std::string refusal;
    QString title;
    QString feedback;
};

namespace {

bool askHubSessionService(const LogInHSSEntry& entry, const char* action, std::string& reply)
{
    bv::JsonDocument request;
    request.add("action", std::string(action));
    return bv::msg::send({}, entry.getAddress().toStdString(), bv::MessageType::ExecuteOneWayTls, request.toJson(),
                         reply, bv::msg::DefaultTimeout, bv::msg::LogRequest);
}

} // namespace

LogInDialog::WorkerError LogInDialog::checkBuildInformation(const LogInHSSEntry& entry)
{
    std::string reply;
    if (!askHubSessionService(entry, bv::actions::hub::GetBuildInformation, reply))
        return SessionServiceConnectionFailed;
    return reply == bv::SystemInformation::getBuildInformation() ? NoError : IncompatibleVersions;
}

LogInDialog::WorkerError LogInDialog::requestGlobalServices(LoginData& login)
{
    namespace hub = bv::keys::hub;
    std::string reply;
    if (!askHubSessionService(login.hubSessionService, bv::actions::hub::GetGlobalServicesUrl, reply))
        return SessionServiceConnectionFailed;
    const bv::ReturnMessage message = bv::ReturnMessage::fromJson(reply);
    if (!message.isOk())
        return InvalidSessionServiceResponse;

    bv::JsonDocument services;
    services.parse(message.getWhat());
    if (!services.IsObject() || !bv::json::isString(services, hub::ServiceDbUrl) ||
        !bv::json::isString(services, hub::ServiceAuthUrl))
        return InvalidSessionServiceResponseSyntax;
    login.databaseUrl = services[hub::ServiceDbUrl].GetString();
    login.authorizationUrl = services[hub::ServiceAuthUrl].GetString();

    if (services.HasMember(hub::LoggerUrl)) {
        if (!services[hub::LoggerUrl].IsString())
            return InvalidSessionServiceResponseSyntax;
        bv::ServiceLogNotifier::instance().setLoggingServiceURL(services[hub::LoggerUrl].GetString());
    }
    if (services.HasMember(hub::LogFlags)) {
        if (!services[hub::LogFlags].IsArray())
            return InvalidSessionServiceResponseSyntax;
        bv::LogDispatcher::instance().setLogFlags(
            bv::logFlagsFromJsonArray(std::as_const(services)[hub::LogFlags].GetArray()));
    }
    return NoError;
}

namespace {

/// Asks the hub for the services' addresses, and points `users` at the credential service that it names, which must
/// answer.
LogInDialog::WorkerError reachCredentialService(LoginData& login, UserManagement& users)
{
    if (const LogInDialog::WorkerError code = LogInDialog::requestGlobalServices(login))
        return code;
    users.setAuthServerURL(login.authorizationUrl);
    users.setDatabaseURL(login.databaseUrl);
    return users.checkConnectionCredentialService() ? LogInDialog::NoError
                                                    : LogInDialog::CredentialServiceConnectionFailed;
}

} // namespace

LogInDialog::WorkerError LogInDialog::logInWithPassword(const WorkerInput& input, UserManagement& users,
                                                        LoginData& login)
{
    std::string databaseUser;
    std::string databasePassword;
    std::string encryptedPassword;
    if (!users.checkPassword(input.userName, input.password, input.passwordIsEncrypted, databaseUser, databasePassword,
                             encryptedPassword))
        return InvalidCredentials;
    login.userName = input.userName;
    login.encryptedUserPassword = encryptedPassword;
    login.sessionUser = databaseUser;
    login.sessionPassword = databasePassword;
    return users.checkConnectionDataBase(databaseUser, databasePassword) ? NoError : DatabaseConnectionFailed;
}

LogInDialog::WorkerOutput LogInDialog::logInWorker(WorkerInput input)
{
    WorkerOutput output;
    output.login.hubSessionService = input.entry;
    const auto fail = [&output](WorkerError code) {
        output.kind = WorkerOutput::Error;
        output.code = code;
        output.errorDetail = bv::msg::getLastError();
        return output;
    };

    if (const WorkerError code = checkBuildInformation(input.entry))
        return fail(code);
    UserManagement users;
    if (const WorkerError code = reachCredentialService(output.login, users))
        return fail(code);

    if (input.entry.getLoginType() == bv::LoginType::SingleSignOn) {
        std::string title;
        std::string feedback;
        // Without a ticket of the desktop's account the exchange's own text says what is missing.
        if (const std::optional<std::string> error = bv::Authentication::loginSSO(output.login, title, feedback)) {
            fail(InvalidCredentials);
            output.errorDetail = *error;
            return output;
        }
        if (!title.empty()) {
            output.kind = WorkerOutput::Feedback;
            output.title = QString::fromStdString(title);
            output.feedback = QString::fromUtf8(feedback.c_str());
            return output;
        }
    } else if (const WorkerError code = logInWithPassword(input, users, output.login)) {
        return fail(code);
    }

    if (!output.login.isValid())
        return fail(InvalidData);
    output.kind = WorkerOutput::Success;
    return output;
}

LogInDialog::WorkerOutput LogInDialog::registerWorker(WorkerInput input)
{
    WorkerOutput output;
    output.login.hubSessionService = input.entry;
    output.kind = WorkerOutput::Error;
    UserManagement users;
    if ((output.code = reachCredentialService(output.login, users)))
        return output;
    if (!users.addUser(input.userName, input.password)) {
        output.code = AccountCreationFailed;
        output.refusal = users.getRefusal();
        return output;
    }
    output.kind = WorkerOutput::Registered;
    output.login.clear();
    return output;
}

LogInDialog::WorkerOutput LogInDialog::changePasswordWorker(WorkerInput input)
{
    WorkerOutput output;
    output.login.hubSessionService = input.entry;
    output.kind = WorkerOutput::Error;
    UserManagement users;
    if ((output.code = reachCredentialService(output.login, users)))
        return output;
    if (!users.changePassword(input.userName, input.password, input.newPassword)) {
        output.code = PasswordChangeFailed;
        // The current password is the proof of the request; the service's words for its refusal speak of a login.
        output.refusal = users.getRefusal() == bv::refusals::credentials::NotAuthenticated
                             ? "The user name or the current password is wrong."
                             : users.getRefusal();
        return output;
    }
    output.kind = WorkerOutput::PasswordChanged;
    output.login.clear();
    return output;
}

void LogInDialog::startWorker(WorkerInput input, WorkerOutput (*worker)(WorkerInput))
{
    setControlsEnabled(false);
    m_loginData.hubSessionService = input.entry;
    m_workerRunning = true;
    // The worker owns copies of the input, and hands its result to the main thread, where the dialog may be gone.
    std::thread([self = QPointer<LogInDialog>(this), input = std::move(input), worker]() mutable {
        WorkerOutput output;
        try {
            output = worker(std::move(input));
        } catch (const std::exception& error) {
            BV_LOG_ERROR(error.what());
            output.kind = WorkerOutput::Error;
            output.code = InvalidData;
            output.errorDetail = error.what();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, output] {
                if (self)
                    self->finishWorker(output);
            },
            Qt::QueuedConnection);
    }).detach();
}

void LogInDialog::finishWorker(const WorkerOutput& output)
{
    m_loginData = output.login;
    switch (output.kind) {
    case WorkerOutput::Success: slotLogInSuccess(); break;
    case WorkerOutput::Registered: slotRegisterSuccess(); break;
    case WorkerOutput::PasswordChanged: slotChangePasswordSuccess(); break;
    case WorkerOutput::Feedback: slotWorkerCustomFeedback(output.title, output.feedback); break;
    case WorkerOutput::Error:
        m_errorDetail = output.errorDetail;
        m_refusal = output.refusal;
        slotWorkerError(output.code);
        break;
    }
}

void LogInDialog::slotLogIn()
{
    m_loginData.clear();
    std::optional<LogInHSSEntry> entry;
    if (!checkEntry(entry))
        return;

    WorkerInput input{*entry, m_userName->text().toStdString(), m_password->text().toStdString(), false};
    if (!m_singleSignOnMode) {
        if (m_userName->text().isEmpty()) {
            showInputHint(m_userName, "No username provided");
            return;
        }
        // The saved password belongs to the service at which it was saved, and goes nowhere else.
        if (m_savedPasswordInUse && m_savedPasswordAddress != entry->getAddress().toStdString()) {
            m_savedPasswordInUse = false;
            const QSignalBlocker blocker(m_password);
            m_password->clear();
        }
        if (m_password->text().isEmpty()) {
            showInputHint(m_password, "No password provided");
            return;
        }
        if (m_savedPasswordInUse) {
            input.password = m_savedPassword;
            input.passwordIsEncrypted = true;
        }
    }

    m_settings.setValue("SessionServiceURL", entry->getName());
    m_settings.setValue("LogInPos.X", pos().x());
    m_settings.setValue("LogInPos.Y", pos().y());
    startWorker(std::move(input), &LogInDialog::logInWorker);
}

void LogInDialog::slotRegister()
{
    m_loginData.clear();
    std::optional<LogInHSSEntry> entry;
    if (!checkEntry(entry))
        return;
    if (!m_singleSignOnMode && !checkNewCredentials(m_password, "Confirm password does not match the password"))
        return;
    startWorker({*entry, m_userName->text().toStdString(), m_password->text().toStdString(), false},
                &LogInDialog::registerWorker);
}

void LogInDialog::slotChangePassword()
{
    m_loginData.clear();
    std::optional<LogInHSSEntry> entry;
    if (!checkEntry(entry))
        return;
    if (!checkNewCredentials(m_newPassword, "Confirm password does not match the new password"))
        return;
    startWorker({*entry, m_userName->text().toStdString(), m_password->text().toStdString(), false,
                 m_newPassword->text().toStdString()},
                &LogInDialog::changePasswordWorker);
}

bool LogInDialog::checkNewCredentials(bv::LineEdit* password, const QString& mismatch)
{
    if (m_userName->text().isEmpty())
        showInputHint(m_userName, "No username provided");
    else if (password->text().isEmpty())
        showInputHint(password, "No password provided");
    else if (password->text().size() < 4)
        showInputHint(password, "Password is too short");
    else if (m_confirm->text() != password->text())
        showInputHint(m_confirm, mismatch);
    else
        return true;
    return false;
}

void LogInDialog::slotLogInSuccess()
{
    m_workerRunning = false;
    saveUserSettings();
    closeOk();
}

void LogInDialog::slotRegisterSuccess()
{
    m_workerRunning = false;
    QMessageBox box(QMessageBox::Information, "Registration",
                    m_singleSignOnMode ? "The account was successfully registered. Contact your local administrator "
                                         "to unlock your account."
                                       : "The account was created successfully.",
                    QMessageBox::Ok, this);
    box.exec();
    m_confirm->clear();
    slotToggleLogInAndRegisterMode();
    setControlsEnabled(true);
}

void LogInDialog::slotChangePasswordSuccess()
{
    m_workerRunning = false;
    QMessageBox box(QMessageBox::Information, "Change Password", "The password was updated successfully.",
                    QMessageBox::Ok, this);
    box.exec();
    m_newPassword->clear();
    m_confirm->clear();
    slotToggleChangePasswordMode();
    setControlsEnabled(true);
}

void LogInDialog::slotWorkerCustomFeedback(const QString& title, const QString& feedback)
{
    m_workerRunning = false;
    QMessageBox box(QMessageBox::Information, title, feedback, QMessageBox::Ok, this);
    box.exec();
    setControlsEnabled(true);
}

void LogInDialog::slotWorkerError(LogInDialog::WorkerError code)
{
    m_workerRunning = false;
    QString message = m_registrationMode     ? "Registration failed:\n"
                      : m_changePasswordMode ? "Password change failed:\n"
                                             : "Login failed:\n";
    switch (code) {
    case SessionServiceConnectionFailed:
        message += "Failed to connect to Hub Session Service. Check backend service status, firewall settings and "
                   "certificates.";
        break;
    case IncompatibleVersions:
        message += "Incompatible versions of frontend and backend services.\n\nDo you want to update the frontend "
                   "to match the backend?";
        break;
    case InvalidSessionServiceResponse: message += "Invalid Hub Session Service response."; break;
    case InvalidSessionServiceResponseSyntax: message += "Invalid Hub Session Service response syntax."; break;
    case CredentialServiceConnectionFailed: message += "Failed to connect to the Authorization Service."; break;
    case InvalidCredentials: message += "Invalid Credentials."; break;
    case DatabaseConnectionFailed: message += "Failed to connect to the Database."; break;
    case InvalidData: message += "[FATAL] Invalid data."; break;
    // The service's own reason replaces the guess at one.
    case AccountCreationFailed:
        message += m_refusal.empty() ? "Account could not be created (maybe the specified user name is already in use)."
                                     : QString::fromStdString(m_refusal);
        break;
    case PasswordChangeFailed:
        message += m_refusal.empty() ? "Password update failed (invalid password provided)."
                                     : QString::fromStdString(m_refusal);
        break;
    default:
        message += "Unknown error";
        BV_LOG_AS("LogInDialog::slotWorkerError", bv::ERROR_LOG, "Unknown worker error (" << int(code) << ")");
        break;
    }

    if (code == IncompatibleVersions) {
        QMessageBox box(QMessageBox::Warning, "Login Error", message, QMessageBox::Yes | QMessageBox::Cancel, this);
        box.setWindowIcon(bv::IconManager::getApplicationIcon());
        if (box.exec() == QMessageBox::Yes)
            Q_EMIT installerDownloadRequested(m_loginData.hubSessionService.getAddress());
    } else {
        QMessageBox box(QMessageBox::Critical, "Login Error", message, QMessageBox::Ok, this);
        if (!m_errorDetail.empty())
            box.setDetailedText(QString::fromStdString(m_errorDetail));
        box.exec();
    }
    m_loginData.clear();
    setControlsEnabled(true);
}
