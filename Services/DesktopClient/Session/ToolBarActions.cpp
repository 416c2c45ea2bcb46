#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/MainWindow/ToolBar.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Shortcuts/KeyboardCommandHandler.h"
#include "WidgetShell/Objects/Exceptions.h"
#include "WidgetShell/uiAPI.h"

#include <stdexcept>

namespace ui = wsk::uiAPI;
namespace keys = bv::keys::ui;

/// Where a new control goes: its container's unique name, and its own.
struct ExternalServicesComponent::ControlPlace {
    std::string container;
    std::string name;
    std::string uniqueName() const { return container + ":" + name; }
};

namespace {

/// A JSON true, and nothing else, counts as true.
bool flag(const bv::JsonDocument& action, const char* key)
{
    const bv::JsonValue* value = bv::json::find(action, key);
    return value && value->IsBool() && value->GetBool();
}

ToolBar& toolBar(AppBase& application)
{
    ToolBar* bar = application.getToolBar();
    if (!bar)
        throw std::runtime_error("The window has no tool bar");
    return *bar;
}

bv::UID requireObject(const std::string& uniqueName, const char* origin)
{
    const bv::UID uid = ui::object::getUidFromObjectUniqueName(uniqueName);
    if (uid == 0)
        throw wsk::InvalidObjectTypeException("No object is named \"" + uniqueName + "\"", origin);
    return uid;
}

} // namespace

ExternalServicesComponent::ControlPlace
ExternalServicesComponent::readControlPlace(const bv::JsonDocument& action) const
{
    ControlPlace place;
    place.container = bv::json::getString(action, keys::PageName) + ":" + bv::json::getString(action, keys::GroupName);
    if (bv::json::exists(action, keys::SubgroupName))
        if (const std::string subgroup = bv::json::getString(action, keys::SubgroupName); !subgroup.empty())
            place.container += ":" + subgroup;
    place.name = bv::json::getString(action, keys::ObjectName);
    return place;
}

void ExternalServicesComponent::recordControl(const ServiceDataUi& service, bv::UID control,
                                              const std::string& uniqueName, bv::LockTypes lockTypes)
{
    ui::object::setObjectUniqueName(control, uniqueName);
    const bv::BasicServiceInformation owner = service.getBasicServiceInformation();
    m_controlsManager->uiElementCreated(owner, control, true);
    // Every service control is covered by a lock of the whole window.
    m_lockManager->uiElementCreated(owner, control, lockTypes | bv::LockType::All);
    ui::registerUidNotifier(control, this);
}

void ExternalServicesComponent::handleAddMenuPage(bv::JsonDocument& action)
{
    const std::string pageName = bv::json::getString(action, keys::PageName);
    const ServiceDataUi& service =
        *getServiceFromID(static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
    // Services that name the same page share one tab, as their groups' names say. Each of them holds the page, so
    // it goes with the last of them.
    bv::UID page = ui::object::getUidFromObjectUniqueName(pageName);
    if (page == 0 || !m_controlsManager->holdsAnyService(page)) {
        page = toolBar(m_owner).addPage(getServiceUiUid(service), QString::fromStdString(pageName));
        ui::object::setObjectUniqueName(page, pageName);
    }
    m_controlsManager->uiElementCreated(service.getBasicServiceInformation(), page, false);
}

void ExternalServicesComponent::handleAddMenuGroup(bv::JsonDocument& action)
{
    const std::string pageName = bv::json::getString(action, keys::PageName);
    const std::string groupName = bv::json::getString(action, keys::GroupName);
    const ServiceDataUi& service =
        *getServiceFromID(static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
    const bv::UID page = ui::object::getUidFromObjectUniqueName(pageName);
    const bv::UID group = toolBar(m_owner).addGroup(getServiceUiUid(service), page, QString::fromStdString(groupName));
    ui::object::setObjectUniqueName(group, pageName + ":" + groupName);
    m_controlsManager->uiElementCreated(service.getBasicServiceInformation(), group, false);
}

void ExternalServicesComponent::handleAddMenuSubgroup(bv::JsonDocument& action)
{
    const std::string groupPath =
        bv::json::getString(action, keys::PageName) + ":" + bv::json::getString(action, keys::GroupName);
    const std::string subgroupName = bv::json::getString(action, keys::SubgroupName);
    const ServiceDataUi& service =
        *getServiceFromID(static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
    const bv::UID group = ui::object::getUidFromObjectUniqueName(groupPath);
    const bv::UID subgroup =
        toolBar(m_owner).addSubGroup(getServiceUiUid(service), group, QString::fromStdString(subgroupName));
    ui::object::setObjectUniqueName(subgroup, groupPath + ":" + subgroupName);
    m_controlsManager->uiElementCreated(service.getBasicServiceInformation(), subgroup, false);
}

void ExternalServicesComponent::handleAddMenuButton(bv::JsonDocument& action)
{
    const ControlPlace place = readControlPlace(action);
    const std::string text = bv::json::getString(action, keys::ObjectText);
    const std::string iconName = bv::json::getString(action, keys::IconName);
    const std::string iconFolder = bv::json::getString(action, keys::IconFolder);
    ServiceDataUi& service =
        *getServiceFromID(static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID)));
    bv::LockTypes lockTypes;
    if (bv::json::exists(action, keys::LockTypes))
        lockTypes = bv::stringListToLockTypes(bv::json::getStringList(action, keys::LockTypes));

    const bv::UID container = requireObject(place.container, "ExternalServicesComponent::handleAddMenuButton");
    const bv::UID button =
        toolBar(m_owner).addToolButton(getServiceUiUid(service), container, QString::fromStdString(iconName),
                                       QString::fromStdString(iconFolder), QString::fromStdString(text));
    recordControl(service, button, place.uniqueName(), lockTypes);

    if (button == 0 || !bv::json::exists(action, keys::KeySequence))
        return;
    const std::string keySequence = bv::json::getString(action, keys::KeySequence);
    if (keySequence.empty())
        return;
    if (KeyboardCommandHandler* shortcut = addShortcut(service, keySequence)) {
        shortcut->attachToEvent(button, wsk::etClicked, 0, 0);
        ui::toolButton::setToolTip(button, QString::fromStdString(text + " (" + keySequence + ")"));
    }
}

void ExternalServicesComponent::handleAddMenuCheckbox(bv::JsonDocument& action)
{
    const ControlPlace place = readControlPlace(action);
    const std::string text = bv::json::getString(action, keys::ObjectText);
    const bool checked = flag(action, keys::Checked);
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const bv::LockTypes lockTypes = bv::stringListToLockTypes(bv::json::getStringList(action, keys::LockTypes));
    ServiceDataUi& service = *getServiceFromID(id);

    const bv::UID container = ui::object::getUidFromObjectUniqueName(place.container);
    if (container == 0) {
        BV_LOG_ERROR("Failed to find parent group \"" + place.container + "\"");
        return;
    }
    const bv::UID box =
        toolBar(m_owner).addCheckBox(getServiceUiUid(service), container, QString::fromStdString(text), checked);
    recordControl(service, box, place.uniqueName(), lockTypes);
}

void ExternalServicesComponent::handleAddMenuLineEdit(bv::JsonDocument& action)
{
    const ControlPlace place = readControlPlace(action);
    const std::string text = bv::json::getString(action, keys::ObjectText);
    const std::string label = bv::json::getString(action, keys::LabelText);
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const bv::LockTypes lockTypes = bv::stringListToLockTypes(bv::json::getStringList(action, keys::LockTypes));
    ServiceDataUi& service = *getServiceFromID(id);

    const bv::UID container = requireObject(place.container, "ExternalServicesComponent::handleAddMenuLineEdit");
    const bv::UID edit = toolBar(m_owner).addNiceLineEdit(getServiceUiUid(service), container,
                                                          QString::fromStdString(label), QString::fromStdString(text));
    recordControl(service, edit, place.uniqueName(), lockTypes);
}

void ExternalServicesComponent::handleActivateToolbarTab(bv::JsonDocument& action)
{
    m_owner.activateToolBarTab(QString::fromStdString(bv::json::getString(action, keys::TabName)));
}

void ExternalServicesComponent::handleSwitchMenuTab(bv::JsonDocument& action)
{
    const std::string page = bv::json::getString(action, keys::PageName);
    if (const bv::UID window = m_owner.getMainWindowUid())
        ui::window::setCurrentTabToolBarTab(window, QString::fromStdString(page));
}

void ExternalServicesComponent::handleSetCheckboxValue(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, keys::ObjectName);
    const bool checked = flag(action, keys::Checked);
    const bv::UID box = ui::object::getUidFromObjectUniqueName(name);
    if (box == 0) {
        BV_LOG_ERROR("Failed to find checkbox with name \"" + name + "\"");
        return;
    }
    ui::checkBox::setChecked(box, checked);
}

void ExternalServicesComponent::handleSetLineEditValue(bv::JsonDocument& action)
{
    const std::string name = bv::json::getString(action, keys::ObjectName);
    const QString text = QString::fromStdString(bv::json::getString(action, keys::ObjectText));
    const bool error = flag(action, keys::Error);
    const bv::UID edit = ui::object::getUidFromObjectUniqueName(name);
    if (edit == 0) {
        BV_LOG_ERROR("Failed to find line edit with name \"" + name + "\"");
        return;
    }
    switch (ui::object::type(edit)) {
    case wsk::otLineEdit:
        ui::lineEdit::setText(edit, text);
        ui::lineEdit::setErrorState(edit, error);
        break;
    case wsk::otNiceLineEdit:
        ui::niceLineEdit::setText(edit, text);
        ui::niceLineEdit::setErrorState(edit, error);
        break;
    default: BV_LOG_ERROR("Invalid object type of object \"" + name + "\"");
    }
}
