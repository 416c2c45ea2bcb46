#include "BVCore/Logging/Log.h"
#include "BVWidgets/Docking/WidgetViewDock.h"
#include "BVWidgets/Versions/VersionGraphManager.h"
#include "BVWidgets/Views/BasicWidgetView.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/VersionGraphManagerView.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/ViewStateCfg.h"

#include <DockAreaWidget.h>

namespace {

std::string restoreSetting(const LoginData& login, const std::string& name)
{
    AccountsInterface* accounts = AccountsInterface::instance();
    return accounts ? accounts->restoreSetting(login, name) : std::string();
}

void storeSetting(const LoginData& login, const std::string& name, const std::string& text)
{
    if (AccountsInterface* accounts = AccountsInterface::instance())
        accounts->storeSetting(login, name, text);
}

} // namespace

void AppBase::restoreSessionState()
{
    constexpr const char* origin = "AppBase::restoreSessionState";
    const std::string type = m_currentProjectInfo.getProjectType();
    if (type.empty()) {
        BV_LOG_AS(origin, bv::WARNING_LOG, "No project type set. Ignoring");
        return;
    }
    BV_LOG_AS(origin, bv::INFORMATION_LOG, "X: Restoring session state");

    if (m_versionGraph) {
        const std::string mode = restoreSetting(m_loginData, "VersionView_" + type);
        if (!mode.empty())
            m_versionGraph->getVersionGraphManager()->setCurrentViewMode(
                bv::VersionGraphManager::stringToViewMode(mode));
    }

    const std::string text = restoreSetting(m_loginData, "ViewSettings_" + type);
    if (!text.empty()) {
        m_currentStateInformation.view = text;
        const ViewStateCfg state = ViewStateCfg::fromJson(text);
        if (!state.getViewConfiguration().empty())
            bv::GlobalWidgetViewManager::instance().restoreState(state.getViewConfiguration(), 0);
    }

    // A project view, not the background, is in front of the central area, also when a type is opened for the
    // first time and nothing was restored: the views of a model are added behind the current tab.
    ads::CDockAreaWidget* area = m_defaultView && m_defaultView->getViewDockWidget()
                                     ? m_defaultView->getViewDockWidget()->dockAreaWidget()
                                     : nullptr;
    if (!area)
        return;
    for (ads::CDockWidget* dock : area->dockWidgets())
        if (dock != m_defaultView->getViewDockWidget() && !dock->isClosed()) {
            area->setCurrentDockWidget(dock);
            break;
        }
}

void AppBase::storeSessionState()
{
    constexpr const char* origin = "AppBase::storeSessionState";
    if (!m_currentStateInformation.viewShown)
        return;
    const std::string type = m_currentProjectInfo.getProjectType();
    if (type.empty()) {
        BV_LOG_AS(origin, bv::DETAILED_LOG, "No project type set. Ignoring");
        return;
    }
    const std::string text = ViewStateCfg(bv::GlobalWidgetViewManager::instance().saveState(0)).toJson();
    m_currentStateInformation.view = text;
    storeSetting(m_loginData, "ViewSettings_" + type, text);
    if (m_versionGraph)
        storeSetting(
            m_loginData, "VersionView_" + type,
            bv::VersionGraphManager::viewModeToString(m_versionGraph->getVersionGraphManager()->getCurrentViewMode()));
}
