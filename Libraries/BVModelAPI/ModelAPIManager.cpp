/*
 * Keeps the process-wide URL and the optional transport of the model service, and puts requests
 * through the sendToModel overload that takes text; the other one only serializes its document for
 * it. A request copies the URL and the transport under the mutex, sends without the lock, and then
 * turns a refusal into a logged failure. The URL has to be set before the first request even when
 * a transport is in use, since an empty URL fails before the transport is looked at.
 */
#include "BVModelAPI/ModelAPIManager.h"

#include "BVCommunication/Sending/Send.h"
#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReplyText.h"

namespace bv {

ModelAPIManager& ModelAPIManager::instance()
{
    // The first call constructs the manager, and the language makes that happen once even when
    // several threads arrive together.
    static ModelAPIManager* const manager = new ModelAPIManager;
    return *manager;
}

void ModelAPIManager::setModelServiceURL(const std::string& url)
{
    const std::lock_guard lock(instance().m_mutex);
    instance().m_url = url;
}

std::string ModelAPIManager::getModelServiceURL()
{
    const std::lock_guard lock(instance().m_mutex);
    return instance().m_url;
}

void ModelAPIManager::setTransport(Transport transport)
{
    const std::lock_guard lock(instance().m_mutex);
    instance().m_transport = std::move(transport);
}

bool ModelAPIManager::sendToModel(MessageType type, const std::string& message, std::string& response)
{
    const std::string url = getModelServiceURL();
    if (url.empty()) {
        BV_LOG_ERROR("Model service not connected");
        return false;
    }
    // Sending from a copy keeps the mutex free during the transfer, so a slow reply doesn't hold
    // up other threads or a call of setTransport.
    Transport transport;
    {
        const std::lock_guard lock(instance().m_mutex);
        transport = instance().m_transport;
    }

    response.clear();
    const bool sent = transport ? transport(type, message, response)
                                : msg::send({}, url, type, message, response, msg::GlobalTimeout,
                                            msg::LogRequest | msg::ExitOnFailure);
    if (!sent) {
        BV_LOG_ERROR("Failed to send message to model");
        return false;
    }
    // The response is left filled here, because askForItemMap still reads the text of a refusal.
    if (isRefusal(response)) {
        BV_LOG_ERROR(describeReply(response));
        return false;
    }
    return true;
}

bool ModelAPIManager::sendToModel(MessageType type, const JsonDocument& document, std::string& response)
{
    return sendToModel(type, document.toJson(), response);
}

bool ModelAPIManager::isRefusal(const std::string& reply)
{
    return isRefusalReply(reply);
}

} // namespace bv
