#include "DesktopClient/Session/ControlsManager.h"

#include "BVCore/Logging/Log.h"
#include "WidgetShell/uiAPI.h"

#include <algorithm>
#include <stdexcept>

void ControlsManager::uiElementCreated(const bv::BasicServiceInformation& service, bv::UID uid, bool hasEvents)
{
    if (hasEvents) {
        if (m_creators.contains(uid))
            throw std::runtime_error("Item was already registered");
        m_creators[uid] = service;
    }
    m_serviceControls[service].push_back(uid);
}

bool ControlsManager::holdsAnyService(bv::UID uid) const
{
    for (const auto& [service, controls] : m_serviceControls)
        if (std::find(controls.begin(), controls.end(), uid) != controls.end())
            return true;
    return false;
}

bv::BasicServiceInformation ControlsManager::objectCreator(bv::UID uid) const
{
    const auto found = m_creators.find(uid);
    if (found == m_creators.end()) {
        BV_LOG_ERROR("Creator not found");
        return {};
    }
    return found->second;
}

void ControlsManager::uiElementDestroyed(bv::UID uid)
{
    m_creators.erase(uid);
    for (auto& [service, controls] : m_serviceControls)
        controls.remove(uid);
}

std::list<bv::UID> ControlsManager::destroyUiElements(const bv::BasicServiceInformation& service)
{
    const auto found = m_serviceControls.find(service);
    if (found == m_serviceControls.end())
        return {};
    std::list<bv::UID> destroyed = destroyUiControls(found->second);
    for (bv::UID uid : found->second)
        m_creators.erase(uid);
    m_serviceControls.erase(service);
    return destroyed;
}

std::list<bv::UID> ControlsManager::destroyUiControls(std::list<bv::UID> uids)
{
    // Children are made after their containers, so going backwards destroys a service's objects in one pass. Names
    // given in any other order take further passes, each of which must destroy something.
    std::list<bv::UID> destroyed;
    bool productive = true;
    while (productive && !uids.empty()) {
        productive = false;
        for (auto uid = uids.rbegin(); uid != uids.rend();) {
            if (!wsk::uiAPI::object::exists(*uid)) {
                uid = decltype(uid)(uids.erase(std::next(uid).base()));
                continue;
            }
            wsk::uiAPI::object::destroy(*uid, true);
            if (wsk::uiAPI::object::exists(*uid)) {
                ++uid;
                continue;
            }
            const bv::UID gone = *uid;
            uid = decltype(uid)(uids.erase(std::next(uid).base()));
            uiElementDestroyed(gone);
            destroyed.push_back(gone);
            productive = true;
        }
    }
    return destroyed;
}

const std::list<bv::UID>* ControlsManager::controlsOf(const bv::BasicServiceInformation& service) const
{
    const auto found = m_serviceControls.find(service);
    return found == m_serviceControls.end() ? nullptr : &found->second;
}
