#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVWidgets/PropertyGrid/PropertyGrid.h"
#include "BVWidgets/Views/PropertyGridView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/UserSettings.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"

void ExternalServicesComponent::handleFillPropertyGrid(bv::JsonDocument& action)
{
    bv::PropertyGridCfg config;
    config.setFromJsonObject(bv::json::getObject(action, bv::keys::ui::Config));
    // A modal grid waits for its own answer and is not replaced; lists of projects get the user's projects.
    m_owner.setupPropertyGrid(config);
}

void ExternalServicesComponent::handleClearModalPropertyGrid(bv::JsonDocument&)
{
    m_owner.clearModalPropertyGrid();
}

void ExternalServicesComponent::handleFocusPropertyGridItem(bv::JsonDocument& action)
{
    m_owner.focusPropertyGridItem(bv::json::getString(action, "PropertyGroup"),
                                  bv::json::getString(action, "PropertyName"));
}

void ExternalServicesComponent::handleAddSettingsData(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const ServiceDataUi& service = *getServiceFromID(id);
    bv::PropertyGridCfg config;
    config.setFromJsonObject(bv::json::getObject(action, bv::keys::ui::Config));
    UserSettings::instance().updateSettings(service.getServiceName(), config);
}
