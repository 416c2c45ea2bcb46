#include "BVCore/Logging/Log.h"
#include "BVWidgets/Dialogs/MessageBoxManager.h"
#include "BVWidgets/Displays/DefaultStatusBar.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ClientStatusBar.h"
#include "WidgetShell/Window/WindowManager.h"
#include "WidgetShell/uiAPI.h"

#include <QMainWindow>

QWidget* AppBase::mainWindow() const
{
    return m_mainWindow ? wsk::uiAPI::window::getWindow(m_mainWindow) : nullptr;
}

void AppBase::updateWindowTitle(bool modified)
{
    m_projectStateIsModified = modified;
    if (m_mainWindow)
        wsk::uiAPI::window::setTitle(m_mainWindow,
                                     QString::fromStdString(m_currentProjectInfo.getProjectName() +
                                                            (modified ? " [modified] - Bravine" : " - Bravine")));
}

void AppBase::log(const bv::LogMessage& message)
{
    if (message.getFlags().hasAny(bv::LogFlags{bv::ERROR_LOG, bv::WARNING_LOG, bv::TEST_LOG}))
        appendLogMessage(message);
}

void AppBase::userLog(const bv::LogMessage& message)
{
    appendLogMessage(message);
}

void AppBase::updateLogIntensityInfo()
{
    if (!m_statusBar) {
        BV_LOG_ERROR("Status bar is not initialized, cannot update log intensity info");
        return;
    }
    m_statusBar->updateLogIntensityInfo();
}

void AppBase::showStartPage(bool visible)
{
    if (visible) {
        wsk::uiAPI::window::setCentralWidget(m_mainWindow, m_welcomeScreen);
        m_widgetIsWelcome = true;
        refreshWelcomeScreen();
    } else {
        wsk::uiAPI::window::setCentralWidget(m_mainWindow, bv::GlobalWidgetViewManager::instance().getDockManager());
        m_currentStateInformation.viewShown = true;
        m_widgetIsWelcome = false;
    }
}

void AppBase::notify(bv::UID sender, std::uint64_t eventType, int info1, int)
{
    if (sender != m_mainWindow || !(eventType & wsk::etTabToolBarClicked))
        return;
    try {
        // The first tab switches between the start page and the views; any other shows the views.
        if (info1 == 0)
            showStartPage(!m_widgetIsWelcome);
        else if (m_widgetIsWelcome)
            showStartPage(false);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        throw wsk::aException(error.what(), "AppBase::eventCallback()");
    } catch (...) {
        BV_LOG_ERROR("Unknown error");
        throw wsk::aException("Unknown error", "AppBase::eventCallback()");
    }
}

void AppBase::refreshWelcomeScreen()
{
    if (AccountsInterface* accounts = AccountsInterface::instance(); accounts && m_welcomeScreen)
        accounts->refreshStartPage();
}

void AppBase::slotDisplayStateMessage(const QString& message, int timeoutMs)
{
    if (!m_statusBar)
        return;
    m_statusBar->getStatusBar()->showStateMessage(message);
    m_statusBar->getStatusBar()->hideStateMessageDelayed(timeoutMs);
}

void AppBase::displayTemporaryStateMessageAPI(const std::string& message, int timeoutMs)
{
    slotDisplayStateMessage(QString::fromStdString(message), timeoutMs);
}

void AppBase::slotSetProgressBarVisibility(const QString& progressText, bool visible, bool continuous)
{
    if (!m_statusBar)
        return;
    bv::DefaultStatusBar* bar = m_statusBar->getStatusBar();
    if (visible)
        bar->showProgress(progressText, continuous ? -1 : 0);
    else
        bar->hideProgressDelayed(1500);
}

void AppBase::setProgressBarVisibilityAPI(QString progressMessage, bool visible, bool continuous)
{
    slotSetProgressBarVisibility(progressMessage, visible, continuous);
}

void AppBase::slotSetProgressBarValue(int percentage)
{
    if (m_statusBar)
        m_statusBar->getStatusBar()->setProgressValue(percentage);
}

void AppBase::slotShowInfoPrompt(const QString& title, const QString& message, const QString& detailedMessage)
{
    showMessagePrompt(title.toStdString(), message.toStdString(), detailedMessage.toStdString(),
                      bv::MessageDialogCfg::Information, bv::MessageDialogCfg::Ok);
}

void AppBase::slotShowWarningPrompt(const QString& title, const QString& message, const QString& detailedMessage)
{
    showMessagePrompt(title.toStdString(), message.toStdString(), detailedMessage.toStdString(),
                      bv::MessageDialogCfg::Warning, bv::MessageDialogCfg::Ok);
}

void AppBase::slotShowErrorPrompt(const QString& title, const QString& message, const QString& detailedMessage)
{
    showMessagePrompt(title.toStdString(), message.toStdString(), detailedMessage.toStdString(),
                      bv::MessageDialogCfg::Critical, bv::MessageDialogCfg::Ok);
}

void AppBase::showInfoPromptAPI(const std::string& title, const std::string& message, const std::string& details)
{
    slotShowInfoPrompt(QString::fromStdString(title), QString::fromStdString(message), QString::fromStdString(details));
}

void AppBase::showWarningPromptAPI(const std::string& title, const std::string& message, const std::string& details)
{
    slotShowWarningPrompt(QString::fromStdString(title), QString::fromStdString(message),
                          QString::fromStdString(details));
}

void AppBase::showErrorPromptAPI(const std::string& title, const std::string& message, const std::string& details)
{
    slotShowErrorPrompt(QString::fromStdString(title), QString::fromStdString(message),
                        QString::fromStdString(details));
}
