#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Shortcuts/KeyboardCommandHandler.h"
#include "DesktopClient/Shortcuts/ShortcutManager.h"
#include "WidgetShell/uiAPI.h"

#include <algorithm>
#include <stdexcept>

void ExternalServicesComponent::addService(const bv::ServiceBase& service)
{
    if (service.getServiceID() == m_owner.getServiceID())
        return;
    const std::string id = std::to_string(service.getServiceID());
    if (m_services.contains(service.getServiceID())) {
        BV_LOG_WARNING("Service already registered. Ignoring... { \"Name\": \"" + service.getServiceName() +
                       "\", \"Type\": \"" + service.getServiceType() + "\", \"ID\": " + id + " }");
        return;
    }
    m_services[service.getServiceID()] = std::make_unique<ServiceDataUi>(
        service.getServiceName(), service.getServiceType(), service.getServiceURL(), service.getServiceID());
    BV_LOG_DETAILED("Service registered { \"Name\": \"" + service.getServiceName() + "\", \"ID\": " + id +
                    ", \"Url\": \"" + service.getServiceURL() + "\" }");

    if (service.getServiceType() == bv::serviceNames::Model) {
        if (!m_modelServiceURL.empty())
            BV_LOG_WARNING("Multiple model services detected. Overwriting the previous one. { \"PreviousURL\": \"" +
                           m_modelServiceURL + "\", \"NewURL\": \"" + service.getServiceURL() + "\" }");
        m_modelServiceURL = service.getServiceURL();
        determineViews(m_modelServiceURL);
    }
}

void ExternalServicesComponent::determineViews(const std::string& url)
{
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::modelSession::GetViewsForType);
    std::string response;
    if (!sendRelayedRequest(EXECUTE, url, request, response))
        return;
    bv::JsonDocument reply;
    const bool readable = reply.fromJson(response) && reply.IsObject();
    const auto flag = [&](const char* name) {
        const bv::JsonValue* value = readable ? bv::json::find(reply, name) : nullptr;
        return value && value->IsBool() && value->GetBool();
    };
    m_show3DView = flag(bv::keys::modelSession::Has3DView);
    m_showBlockPicker = flag(bv::keys::modelSession::HasBlockPicker);
    m_owner.setViewsOfProjectType(m_show3DView, m_showBlockPicker);
}

void ExternalServicesComponent::cleanUpService(bv::ServiceID id)
{
    const auto found = m_services.find(id);
    if (found == m_services.end()) {
        BV_LOG_ERROR("Service not found { \"ServiceID\": " + std::to_string(id) + " }");
        return;
    }
    std::unique_ptr<ServiceDataUi> service = std::move(found->second);
    m_services.erase(found);
    if (service->getServiceURL() == m_modelServiceURL)
        m_modelServiceURL.clear();

    // What a departing service locked or disabled is released, so that the rest of the window is usable again.
    const bv::BasicServiceInformation identity = service->getBasicServiceInformation();
    m_lockManager->cleanService(identity, true, true);
    for (bv::UID uid : m_controlsManager->destroyUiElements(identity))
        m_lockManager->uiElementDestroyed(uid);
    if (ShortcutManager* shortcuts = m_owner.getShortcutManager())
        shortcuts->removeHandlersOfOwner(service.get());
    std::erase(m_modelViewNotifiers, service.get());
    BV_LOG_DETAILED("Service deregistered { \"Name\": \"" + service->getServiceName() +
                    "\", \"ID\": " + std::to_string(id) + " }");
}

ServiceDataUi* ExternalServicesComponent::getService(const bv::BasicServiceInformation& service) const
{
    for (const auto& [id, record] : m_services)
        if (record->getBasicServiceInformation() == service)
            return record.get();
    BV_LOG_WARNING("Failed to find service { \"Service.Name\": \"" + service.serviceName() +
                   "\"; \"Service.Type\": \"" + service.serviceType() + "\" }");
    return nullptr;
}

ServiceDataUi* ExternalServicesComponent::getServiceFromID(bv::ServiceID id) const
{
    const auto found = m_services.find(id);
    if (found == m_services.end())
        throw std::runtime_error("A service with the id \"" + std::to_string(id) + "\" was not registered before");
    return found->second.get();
}

ServiceDataUi* ExternalServicesComponent::getServiceFromName(const std::string& name) const
{
    for (const auto& [id, record] : m_services)
        if (record->getServiceName() == name)
            return record.get();
    BV_LOG_WARNING("Failed to find service { \"Service.Name\": \"" + name + "\" }");
    return nullptr;
}

ServiceDataUi* ExternalServicesComponent::getServiceFromNameType(const std::string& name, const std::string& type) const
{
    for (const auto& [id, record] : m_services)
        if (record->getServiceName() == name && record->getServiceType() == type)
            return record.get();
    BV_LOG_WARNING("Failed to find service { \"Service.Name\": \"" + name + "\"; \"Service.Type\": \"" + type + "\" }");
    return nullptr;
}

bv::UID ExternalServicesComponent::getServiceUiUid(const ServiceDataUi& service)
{
    const auto found = m_serviceUiUids.find(service.getServiceName());
    if (found != m_serviceUiUids.end())
        return found->second;
    const bv::UID uid = wsk::uiAPI::createUid();
    m_serviceUiUids[service.getServiceName()] = uid;
    return uid;
}

KeyboardCommandHandler* ExternalServicesComponent::addShortcut(ServiceDataUi& owner, const std::string& keySequence)
{
    if (keySequence.empty()) {
        BV_LOG_ERROR("No key sequence provided for shortcut");
        return nullptr;
    }
    ShortcutManager* shortcuts = m_owner.getShortcutManager();
    if (!shortcuts)
        return nullptr;
    const QString keys = QString::fromStdString(keySequence);
    if (const KeyboardCommandHandler* existing = shortcuts->findHandler(keys)) {
        const bv::ServiceBase* holder = existing->getOwner();
        BV_LOG_WARNING("Shortcut for key sequence \"" + keySequence + "\" already occupied by " +
                       (holder ? "service \"" + holder->getServiceName() +
                                     " (ID: " + std::to_string(holder->getServiceID()) + ")\""
                               : std::string("the client itself")) +
                       "\n");
        return nullptr;
    }
    auto handler = std::make_unique<KeyboardCommandHandler>(&owner, m_owner, keys);
    KeyboardCommandHandler* added = handler.get();
    shortcuts->addHandler(std::move(handler));
    return added;
}

bool ExternalServicesComponent::allServicesSetupCompleted() const
{
    return std::all_of(m_services.begin(), m_services.end(),
                       [](const auto& entry) { return entry.second->isUiSetupCompleted(); });
}
