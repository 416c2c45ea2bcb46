#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Credentials.h"
#include "BVCommunication/Actions/Login.h"
#include "BVCommunication/Logging/ServiceLogNotifier.h"
#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Logging/LogDispatcher.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVSystem/Processes/AppExitCode.h"
#include "BVSystem/Processes/EndProcess.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "BVWidgets/Style/IconManager.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Accounts/CredentialClient.h"
#include "DesktopClient/Accounts/Credentials.h"
#include "DesktopClient/Accounts/LogInDialog.h"
#include "DesktopClient/Accounts/StartArgumentParser.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ViewStateCfg.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "WidgetShell/uiAPI.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <chrono>
#include <thread>

bool AppBase::initialize()
{
    try {
        m_isInitialized = true;
        m_uid = wsk::uiAPI::createUid();
        m_reservedUid = wsk::uiAPI::createUid();
        m_viewerUid = wsk::uiAPI::createUid();

        if (bv::IconManager::fileExists("ProjectTemplates/DefaultIcon.png"))
            bv::IconManager::setDefaultProjectIcon(bv::IconManager::getIcon("ProjectTemplates/DefaultIcon.png"));
        else
            BV_LOG_ERROR("Default project type icon not found in ProjectTemplates folder");

        connect(&bv::GlobalColorStyle::instance(), &bv::GlobalColorStyle::currentStyleChanged, this,
                &AppBase::slotColorStyleChanged);
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    } catch (...) {
        BV_LOG_ERROR("[FATAL] Unknown error");
    }
    return false;
}

bool AppBase::logIn()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts) {
        // No login without the accounts part: reporting success would open a window that can reach nothing.
        BV_LOG_ERROR("The login dialog is not part of this client");
        showMessagePrompt("Login Error", "This client cannot log in: its accounts component is missing.", {},
                          bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
        return false;
    }

    const std::optional<LoginData> login = accounts->runLogInDialog([this](QWidget& dialog) {
        m_logInDialog = &dialog;
        if (auto* logInDialog = qobject_cast<LogInDialog*>(&dialog))
            connect(logInDialog, &LogInDialog::installerDownloadRequested, this, &AppBase::downloadInstaller,
                    Qt::QueuedConnection);
        Q_EMIT logInDialogAvailable(&dialog);
    });
    m_logInDialog = nullptr;
    if (!login)
        return false;

    m_loginData = *login;
    bv::LogDispatcher::instance().setUserName(m_loginData.userName);
    // The logger takes the client's records as those of the user whose login they prove.
    bv::JsonDocument proof;
    bv::Authentication::addCredentials(m_loginData, proof);
    bv::ServiceLogNotifier::instance().setProofOfLogin(proof);
    // A login that no credential service issued has no session there to keep alive.
    if (!m_loginData.authorizationUrl.empty())
        std::thread(&AppBase::sessionRefreshTimer, m_loginData.sessionUser, m_loginData.sessionPassword,
                    m_loginData.authorizationUrl)
            .detach();

    m_state.set(LoggedInState);
    m_userCollectionName = accounts->getUserSettingsCollection(m_loginData);

    BV_LOG_DETAILED("Creating default GUI");
    m_mainWindow = wsk::uiAPI::createWindow(m_uid);
    wsk::uiAPI::window::setTitle(m_mainWindow, "Bravine");
    wsk::uiAPI::window::setWindowIcon(m_mainWindow, bv::IconManager::getApplicationIcon());
    createUi();

    accounts->clearSettingsCollectionCache();
    m_state.set(RestoringSettingsState);
    restoreUserSettings();
    setupGeneralSettings();
    m_state.remove(RestoringSettingsState);

    m_shortcutManager = std::make_unique<ShortcutManager>();

    StartArgumentParser arguments;
    if (arguments.parse() && arguments.getProjectToOpen())
        QMetaObject::invokeMethod(
            this, "slotOpenSpecificProject", Qt::QueuedConnection,
            Q_ARG(QString, QString::fromStdString(arguments.getProjectToOpen()->getProjectName())),
            Q_ARG(QString, arguments.getProjectVersion()));
    Q_EMIT loginSuccessful();
    return true;
}

void AppBase::restoreUserSettings()
{
    AccountsInterface& accounts = *AccountsInterface::instance();
    m_currentStateInformation.window = accounts.restoreSetting(m_loginData, "UISettings");
    m_currentStateInformation.view = accounts.restoreSetting(m_loginData, "ViewSettings");
    const std::string styleName = accounts.restoreSetting(m_loginData, "ColorStyle");

    bv::GlobalColorStyle& styles = bv::GlobalColorStyle::instance();
    if (styles.hasStyle(styleName)) {
        styles.setCurrentStyle(styleName, false);
    } else if (!styleName.empty()) {
        BV_LOG_WARNING("ColorStyle \"" + styleName + "\" does not exist");
    } else if (const std::string bright = bv::toString(bv::ColorStyleName::Bright); styles.hasStyle(bright)) {
        styles.setCurrentStyle(bright, false);
    } else {
        QMessageBox box(QMessageBox::Critical, "Assets missing",
                        "Bright style does not exist. Please check your installation!", QMessageBox::Ok);
        box.exec();
    }

    if (!wsk::uiAPI::window::restoreState(m_mainWindow, m_currentStateInformation.window, true)) {
        m_currentStateInformation.window.clear();
        wsk::uiAPI::window::showMaximized(m_mainWindow);
    }
    const ViewStateCfg views = ViewStateCfg::fromJson(m_currentStateInformation.view);
    if (!views.getViewConfiguration().empty())
        bv::GlobalWidgetViewManager::instance().restoreState(views.getViewConfiguration(), 0);
}

void AppBase::sessionRefreshTimer(std::string sessionUser, std::string sessionPassword, std::string authorizationUrl)
{
    bv::JsonDocument request;
    // The credential service wants both members of the login's database user.
    request.add(bv::keys::Action, std::string(bv::actions::credentials::RefreshSession))
        .add(bv::keys::login::DatabaseUsername, sessionUser)
        .add(bv::keys::login::DatabasePassword, sessionPassword);
    const std::string message = request.toJson();
    for (;;) {
        std::string response;
        if (!bv::msg::send({}, authorizationUrl, bv::MessageType::ExecuteOneWayTls, message, response,
                           bv::msg::DefaultTimeout, bv::msg::LogRequest)) {
            // Without the refresh the database session runs out, and nothing could be stored any more. The user is
            // told, as for every other request to the credential service that cannot be sent, and the client ends
            // once the prompt is answered. Both happen on the main thread, since a prompt posted from here would be
            // gone with the process before it was ever shown.
            BV_LOG_AS("AppBase::sessionRefreshTimer", bv::ERROR_LOG, "Failed to refresh the session");
            QCoreApplication* const application = QCoreApplication::instance();
            if (!application)
                bv::endProcess(bv::AppExitCode::SendFailed);
            QMetaObject::invokeMethod(
                application,
                [authorizationUrl] {
                    try {
                        bv::WindowAPI::showErrorPrompt(CredentialClient::networkErrorTitle(),
                                                       CredentialClient::networkErrorText(),
                                                       CredentialClient::networkErrorDetail(authorizationUrl));
                    } catch (const std::exception& error) {
                        BV_LOG_AS("AppBase::sessionRefreshTimer", bv::ERROR_LOG,
                                  std::string("The failure could not be shown: ") + error.what());
                    }
                    bv::endProcess(bv::AppExitCode::SendFailed);
                },
                Qt::QueuedConnection);
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        }
        BV_LOG_AS("AppBase::sessionRefreshTimer", bv::INFORMATION_LOG, "Session refresh sent: " + sessionUser);
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}

void AppBase::slotColorStyleChanged()
{
    if (m_state.has(RestoringSettingsState) || !m_state.has(LoggedInState))
        return;
    if (AccountsInterface* accounts = AccountsInterface::instance())
        accounts->storeSetting(m_loginData, "ColorStyle", bv::GlobalColorStyle::instance().getCurrentStyleName());
}
