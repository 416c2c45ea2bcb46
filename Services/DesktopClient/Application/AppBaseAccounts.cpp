#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"

bool AppBase::storeSettings(const bv::Serializable& settings, const std::string& owner)
{
    AccountsInterface* accounts = AccountsInterface::instance();
    if (!accounts)
        return false;
    return accounts->storeSetting(m_loginData, owner + "Settings", settings.toJson());
}

bv::PropertyGridCfg AppBase::loadSettingsGroup(const std::string& owner) const
{
    bv::PropertyGridCfg settings;
    AccountsInterface* accounts = AccountsInterface::instance();
    const std::string text = accounts ? accounts->restoreSetting(m_loginData, owner + "Settings") : std::string();
    if (text.empty())
        return settings;
    bv::JsonDocument document;
    if (!document.fromJson(text) || !document.IsObject()) {
        BV_LOG_WARNING("The stored settings of \"" + owner + "\" are no settings group; the defaults stay");
        return settings;
    }
    settings.setFromJsonObject(document.getConstObject());
    return settings;
}

int AppBase::getProjectOverviewViewMode() const
{
    AccountsInterface* accounts = AccountsInterface::instance();
    return accounts && m_welcomeScreen ? accounts->getStartPageViewMode() : 0;
}

void AppBase::requestTokenCreation()
{
    if (AccountsInterface* accounts = AccountsInterface::instance())
        accounts->showAccessTokenDialog(m_loginData, mainWindow());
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
