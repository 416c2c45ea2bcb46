/*
 * Links the owners of settings with the application's property dialog: groups go in through
 * ApplicationPropertiesManager, and its change signal comes back as one handler call for each
 * property. The handler must be set before a change arrives, because slotItemsChanged logs and
 * drops changes that have no receiver.
 */
#include "DesktopClient/MainWindow/UserSettings.h"

#include "BVCore/Logging/Log.h"
#include "BVWidgets/PropertyDialogs/ApplicationPropertiesManager.h"

UserSettings& UserSettings::instance()
{
    // Allocated once and never deleted, so it is not destroyed with the other statics at program
    // exit.
    static UserSettings* settings = new UserSettings;
    return *settings;
}

UserSettings::UserSettings()
{
    // As the buttons that open it; without a title of its own the window would be named after the program.
    bv::ApplicationPropertiesManager::instance().setDialogTitle("Settings");
    connect(&bv::ApplicationPropertiesManager::instance(), &bv::ApplicationPropertiesManager::propertiesChanged, this,
            &UserSettings::slotItemsChanged);
}

void UserSettings::setChangeHandler(ChangeHandler handler)
{
    m_changeHandler = std::move(handler);
}

void UserSettings::updateSettings(const std::string& owner, const bv::PropertyGridCfg& settings)
{
    bv::ApplicationPropertiesManager::instance().add(owner, settings);
}

void UserSettings::clear()
{
    bv::ApplicationPropertiesManager::instance().clear();
}

void UserSettings::showDialog()
{
    bv::ApplicationPropertiesManager::instance().showDialog();
}

void UserSettings::slotItemsChanged(const std::string& owner, const std::list<const bv::Property*>& properties)
{
    if (!m_changeHandler) {
        BV_LOG_ERROR("The changed settings of \"" + owner + "\" have no receiver");
        return;
    }
    for (const bv::Property* property : properties)
        m_changeHandler(owner, property);
}
