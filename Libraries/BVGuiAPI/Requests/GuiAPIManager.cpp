/*
 * Keeps the URL of the connected client and sends requests to it. An empty URL means that no
 * client is connected, so connecting, disconnecting and sending all turn on this one value, which
 * the mutex guards.
 */
#include "BVGuiAPI/Requests/GuiAPIManager.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ThisService.h"

namespace bv {

GuiAPIManager& GuiAPIManager::instance()
{
    static GuiAPIManager* const manager = new GuiAPIManager;
    return *manager;
}

void GuiAPIManager::frontendConnected(const ServiceBase& frontend)
{
    {
        const std::lock_guard lock(m_mutex);
        // Assigns only the inherited part; the mutex is left alone. The lock ends before the
        // logging, which reads the caller's object.
        ServiceBase::operator=(frontend);
    }
    if (frontend.getServiceURL().empty())
        BV_LOG_WARNING("Provided frontend infromation does not contain a url");
    else
        BV_LOG_DETAILED("User frontend url set to \"" + frontend.getServiceURL() + '"');
}

void GuiAPIManager::frontendDisconnected()
{
    const std::lock_guard lock(m_mutex);
    setServiceURL({});
}

bool GuiAPIManager::sendQueuedRequestToFrontend(const std::string& message) const
{
    // Works on a copy, so the mutex is not held during the transfer and a disconnect need not wait
    // for it.
    const std::string url = getFrontendURL();
    if (url.empty()) {
        BV_LOG_WARNING("User frontend is not connected");
        return false;
    }
    std::string response;
    return msg::send(ThisService::instance().getServiceURL(), url, MessageType::Queue, message, response,
                     msg::GlobalTimeout, msg::LogRequest | msg::ExitOnFailure);
}

std::string GuiAPIManager::getFrontendURL() const
{
    const std::lock_guard lock(m_mutex);
    return getServiceURL();
}

} // namespace bv
