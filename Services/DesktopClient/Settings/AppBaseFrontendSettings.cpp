/*
 * Builds the client's "General" settings page and routes each changed setting to whoever owns it.
 * settingsChanged() decides by the owner's name: "General" is handled here, "Viewer" goes to the
 * viewer component, and any other name is taken as a service and passed to the session.
 */
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVGui/Style/ColorStyleTypes.h"
#include "BVWidgets/Style/GlobalColorStyle.h"
#include "DesktopClient/Accounts/AccountsInterface.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Application/SessionInterface.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

void AppBase::setupGeneralSettings()
{
    std::list<std::string> styles;
    for (const auto name : {bv::ColorStyleName::Bright, bv::ColorStyleName::Dark, bv::ColorStyleName::Blue})
        styles.push_back(bv::toString(name));

    bv::PropertyGridCfg settings;
    settings.addRootGroup("Appearance")
        ->addProperty<bv::PropertyStringList>("Color Style", bv::GlobalColorStyle::instance().getCurrentStyleName(),
                                              bv::PropertyStringList::Options(styles));
    // The page is built from the style in use at this moment, so it has to be set up again after a
    // style change.
    UserSettings::instance().updateSettings("General", settings);
}

void AppBase::frontendSettingsChanged(const bv::Property* property)
{
    // Matches the group and property names given in setupGeneralSettings(); renaming either one
    // there without changing this path would make style changes go unnoticed.
    if (!property || property->getPropertyPath() != "Appearance/Color Style")
        return;
    const auto* list = dynamic_cast<const bv::PropertyStringList*>(property);
    if (!list) {
        BV_LOG_ERROR("Property cast failed");
        return;
    }
    bv::GlobalColorStyle& styles = bv::GlobalColorStyle::instance();
    // An unknown style name is passed over and the current style stays.
    if (styles.hasStyle(list->getCurrent()))
        styles.setCurrentStyle(list->getCurrent(), false);
}

void AppBase::settingsChanged(const std::string& owner, const bv::Property* property)
{
    if (owner == "General") {
        frontendSettingsChanged(property);
        // Runs even if the change was not applied, so the page shows the style that is really
        // active.
        setupGeneralSettings();
    } else if (owner == "Viewer") {
        if (m_viewerComponent)
            m_viewerComponent->settingsItemChanged(property);
    } else if (!property) {
        // A null property stops here because the session call below dereferences it; the two
        // branches above accept null and pass it on.
        return;
    } else if (!m_session) {
        BV_LOG_AS("AppBase::settingsChanged", bv::ERROR_LOG, "Service \"" + owner + "\" not found");
    } else {
        m_session->serviceSettingChanged(owner, *property);
    }
}
