/*
 * Passes requests from the user interface, scripts and connectors on to the main window, the
 * session and the navigation tree. Each of these may not exist yet, so every use is guarded:
 * without its target a command does nothing and a query or send gives an empty text or false.
 * Timers and queued callbacks work without them and come back as signals that carry the caller's
 * own ID.
 */
#include "DesktopClient/Application/AppBase.h"

#include "BVCore/Logging/Log.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/Navigation/NavigationTreeView.h"
#include "WidgetShell/uiAPI.h"

#include <QTimer>

AppBase& AppBase::instance()
{
    // Never deleted: the log dispatcher and the message-box manager keep plain pointers to it.
    static AppBase* application = new AppBase;
    return *application;
}

void AppBase::resetCurrentProject()
{
    m_currentProjectInfo = bv::ProjectInformation();
    if (m_mainWindow)
        wsk::uiAPI::window::setTitle(m_mainWindow, "Bravine");
}

void AppBase::lockWholeUi(bool lock)
{
    if (m_session) {
        if (lock)
            m_session->lock(getBasicServiceInformation(), bv::LockType::All);
        else
            m_session->unlock(getBasicServiceInformation(), bv::LockType::All);
    }
    // Done apart from the session's locks, so the tab tool bar follows even without a session.
    if (m_mainWindow)
        wsk::uiAPI::window::enableTabToolBar(m_mainWindow, !lock);
}

void AppBase::slotLockUI(bool flag)
{
    lockWholeUi(flag);
}

void AppBase::slotLockSelectionAndModification(bool flag)
{
    // One set for both directions, so that unlocking releases exactly the types that locking took.
    const bv::LockTypes types = bv::LockTypes{bv::LockType::ViewWrite, bv::LockType::ModelWrite,
                                              bv::LockType::ModelRead, bv::LockType::NavigationWrite};
    if (m_session) {
        if (flag)
            m_session->lock(getBasicServiceInformation(), types);
        else
            m_session->unlock(getBasicServiceInformation(), types);
    }
    if (m_projectNavigation)
        m_projectNavigation->getTree().setEnabled(!flag);
}

void AppBase::slotRunCustomTimer(const QString& timerId, int intervalMs)
{
    // Each call starts a timer of its own, so one ID used twice is signalled twice. The ID is
    // copied into the lambda because the caller's string may be gone by then.
    QTimer::singleShot(intervalMs, this, [this, timerId] { Q_EMIT customTimerTimeout(timerId); });
}

void AppBase::queueCustomCallback(const QString& callbackId)
{
    // The slot is looked up by name at run time: renaming it or changing its parameter still
    // compiles, but the callback no longer arrives. The queued connection delays it until the
    // event loop runs, even for a call from the same thread.
    QMetaObject::invokeMethod(this, "slotCustomQueueCallback", Qt::QueuedConnection, Q_ARG(QString, callbackId));
}

void AppBase::slotCustomQueueCallback(const QString& callbackId)
{
    Q_EMIT customQueueCallback(callbackId);
}

void AppBase::setTabToolBarTabOrder(const QStringList& order)
{
    if (m_mainWindow)
        wsk::uiAPI::window::setTabToolBarTabOrder(m_mainWindow, order);
}

void AppBase::activateToolBarTab(const QString& tabText)
{
    if (m_mainWindow)
        wsk::uiAPI::window::activateToolBarTab(m_mainWindow, tabText);
}

void AppBase::setCurrentToolBarTab(const QString& tabText)
{
    if (m_mainWindow)
        wsk::uiAPI::window::setCurrentTabToolBarTab(m_mainWindow, tabText);
}

QString AppBase::getCurrentToolBarTabText() const
{
    return m_mainWindow ? QString::fromStdString(wsk::uiAPI::window::getCurrentToolBarTabText(m_mainWindow))
                        : QString();
}

void AppBase::slotVersionSelected(const QString& version)
{
    if (m_session)
        m_session->versionSelected(version.toStdString());
}

void AppBase::slotVersionDeselected()
{
    // The version's properties go, a modal grid included.
    clearPropertyGrid();
    if (m_session)
        m_session->versionDeselected();
}

void AppBase::slotRequestVersion(const QString& version)
{
    // The caller gets no result; without a session the log line is the only trace of the request.
    if (m_session)
        m_session->activateVersion(version.toStdString());
    else
        BV_LOG_ERROR("No session to activate the version " + version.toStdString());
}

void AppBase::activateModelVersionAPI(const std::string& version)
{
    slotRequestVersion(QString::fromStdString(version));
}

bool AppBase::sendExecuteAPI(const std::string& url, const std::string& message, std::string& response)
{
    // False means either no session or a failed send. Without a session, `response` is left as it
    // was.
    return m_session && m_session->sendExecute(url, message, response);
}

bool AppBase::sendQueueAPI(const std::string& url, const std::string& message)
{
    return m_session && m_session->sendQueue(url, message);
}

bool AppBase::sendExecuteToServiceAPI(const bv::BasicServiceInformation& service, const std::string& message,
                                      std::string& response)
{
    return m_session && m_session->sendExecute(service, message, response);
}

bool AppBase::sendQueueToServiceAPI(const bv::BasicServiceInformation& service, const std::string& message)
{
    return m_session && m_session->sendQueue(service, message);
}
