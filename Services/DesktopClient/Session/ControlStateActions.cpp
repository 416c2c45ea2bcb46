#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "WidgetShell/uiAPI.h"

namespace ui = wsk::uiAPI;
namespace keys = bv::keys::ui;

namespace {

ServiceDataUi& senderOf(const ExternalServicesComponent& component, const bv::JsonDocument& action)
{
    return *component.getServiceFromID(static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
}

} // namespace

void ExternalServicesComponent::handleEnableDisableControls(bv::JsonDocument& action)
{
    const auto enabled = bv::json::getStringList(action, keys::EnabledList);
    const auto disabled = bv::json::getStringList(action, keys::DisabledList);
    const bv::BasicServiceInformation service = senderOf(*this, action).getBasicServiceInformation();
    // Enables first, so that a name in both lists ends disabled.
    for (const std::string& name : enabled)
        if (const bv::UID uid = ui::object::getUidFromObjectUniqueName(name))
            m_lockManager->enable(service, uid, true);
    for (const std::string& name : disabled)
        if (const bv::UID uid = ui::object::getUidFromObjectUniqueName(name))
            m_lockManager->disable(service, uid);
}

void ExternalServicesComponent::handleRemoveElements(bv::JsonDocument& action)
{
    std::list<bv::UID> uids;
    for (const std::string& name : bv::json::getStringList(action, keys::ObjectNames))
        uids.push_back(ui::object::getUidFromObjectUniqueName(name));
    m_controlsManager->destroyUiControls(uids);
    for (bv::UID uid : uids)
        if (uid != 0 && !ui::object::exists(uid))
            m_lockManager->uiElementDestroyed(uid);
}

void ExternalServicesComponent::handleSetToolTip(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, keys::ObjectName);
    const std::string text = bv::json::getString(action, keys::ObjectText);
    if (const bv::UID uid = ui::object::getUidFromObjectUniqueName(name))
        ui::object::setToolTip(uid, QString::fromStdString(text));
}

void ExternalServicesComponent::handleMasterLockEnable(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const bv::LockTypes types = bv::stringListToLockTypes(bv::json::getStringList(action, keys::LockTypes));
    m_lockManager->lock(getServiceFromID(id)->getBasicServiceInformation(), types);
}

void ExternalServicesComponent::handleMasterLockDisable(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const bv::LockTypes types = bv::stringListToLockTypes(bv::json::getStringList(action, keys::LockTypes));
    m_lockManager->unlock(getServiceFromID(id)->getBasicServiceInformation(), types);
}

void ExternalServicesComponent::handleAddShortcut(bv::JsonDocument& action)
{
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const std::string keySequence = bv::json::getString(action, keys::KeySequence);
    addShortcut(*getServiceFromID(id), keySequence);
}
