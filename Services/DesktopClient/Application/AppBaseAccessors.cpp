#include "BVCore/Logging/Log.h"
#include "BVWidgets/Inputs/PlainTextEdit.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/PlainTextEditView.h"
#include "BVWidgets/Views/WidgetView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "WidgetShell/uiAPI.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QStringList AppBase::getAvailableProjectNames()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts || !m_welcomeScreen) {
        BV_LOG_ERROR("No welcome screen available");
        return {};
    }
    QStringList names = accounts->getStartPageProjectNames();
    names.sort(Qt::CaseSensitive);
    return names;
}

QString AppBase::getCurrentToolBarTabText() const
{
    return m_mainWindow ? QString::fromStdString(wsk::uiAPI::window::getCurrentToolBarTabText(m_mainWindow))
                        : QString();
}

QString AppBase::getOutputText() const
{
    return m_output ? m_output->getPlainTextEdit()->toPlainText() : QString();
}

bool AppBase::saveScreenshot(const QString& path) const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path, "PNG");
}

int AppBase::getProjectOverviewViewMode() const
{
    AccountsInterface* accounts = AccountsInterface::instance();
    return accounts && m_welcomeScreen ? accounts->getStartPageViewMode() : 0;
}

void AppBase::destroyUiObjects(const std::list<bv::UID>& objects)
{
    // Objects may hold each other; each pass ends those that nothing holds any longer.
    for (bool destroyedAny = true; destroyedAny;) {
        destroyedAny = false;
        for (bv::UID uid : objects)
            if (wsk::uiAPI::object::exists(uid)) {
                wsk::uiAPI::object::destroy(uid, true);
                destroyedAny = destroyedAny || !wsk::uiAPI::object::exists(uid);
            }
    }
}

void AppBase::showManageGroupsDialog()
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return;
    lockWholeUi(true);
    accounts->showManageGroupsDialog(m_loginData, m_welcomeScreen ? m_welcomeScreen : mainWindow());
    lockWholeUi(false);
}

void AppBase::requestTokenCreation()
{
    if (AccountsInterface* accounts = AccountsInterface::instance())
        accounts->showAccessTokenDialog(m_loginData, mainWindow());
}

QVariantMap AppBase::getViewScreenGeometry(const QString& title) const
{
    bv::WidgetView* view = bv::GlobalWidgetViewManager::instance().findViewFromTitle(title.toStdString());
    QWidget* widget = view ? view->getViewWidget() : nullptr;
    if (!widget || !widget->isVisible())
        return {};
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return {{"x", origin.x()}, {"y", origin.y()}, {"width", widget->width()}, {"height", widget->height()}};
}

bool AppBase::hasPropertyGridItem(const QString& group, const QString& name)
{
    return findPropertyGridItem(group.toStdString(), name.toStdString()) != nullptr;
}
