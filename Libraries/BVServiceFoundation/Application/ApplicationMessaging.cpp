/*
 * Sends JSON messages to other services, which are found by name in m_services. The synchronous
 * overloads all end in the one that takes prefetch versions. It offers the message to
 * MessageQueueHandler first and sends it directly only while queuing is off for the receiver. The
 * asynchronous overloads bypass that buffer and pass the receivers' URLs to msg::sendAsync. The
 * last two methods switch the gathering on and off.
 */
#include "BVServiceFoundation/Application/ApplicationBase.h"

#include "BVCore/Logging/Log.h"
#include "BVServiceFoundation/Application/MessageQueueHandler.h"
#include "BVServiceFoundation/Application/MessageQueuingScope.h"

namespace bv {

namespace {

MessageType routeOf(bool queue)
{
    return queue ? MessageType::Queue : MessageType::Execute;
}

} // namespace

const ServiceBase* ApplicationBase::findReceiver(const std::string& serviceName) const
{
    const ServiceBase* const service = m_services.findByName(serviceName);
    if (!service)
        BV_LOG_ERROR("Could not find service by name: \"" + serviceName + '"');
    return service;
}

// The queue argument only picks the receiver's route. Whether the message is gathered on this side
// depends on the queue level of the service.
bool ApplicationBase::sendMessage(bool queue, const std::string& serviceName, const JsonDocument& document,
                                  const EntityVersions& prefetch, std::string& response, msg::RequestFlags flags)
{
    if (serviceName == getServiceName()) {
        BV_LOG_ERROR("Attempt to send message to self detected. Aborting message send.");
        return false;
    }
    const ServiceBase* const service = findReceiver(serviceName);
    if (!service)
        return false;
    // True here means gathered, not delivered. The response stays as the caller passed it and the
    // flags are not kept, so a caller that needs the reply must send while queuing is off.
    if (MessageQueueHandler::instance().addToBuffer(*service, m_projectName, document, prefetch))
        return true;

    response.clear();
    return msg::send(getServiceURL(), service->getServiceURL(), routeOf(queue), document.toJson(), response,
                     msg::GlobalTimeout, flags);
}

bool ApplicationBase::sendMessage(bool queue, const std::string& serviceName, const JsonDocument& document,
                                  std::string& response, msg::RequestFlags flags)
{
    return sendMessage(queue, serviceName, document, EntityVersions(), response, flags);
}

bool ApplicationBase::sendMessage(bool queue, const std::string& serviceName, const JsonDocument& document,
                                  msg::RequestFlags flags)
{
    std::string response;
    return sendMessage(queue, serviceName, document, response, flags);
}

bool ApplicationBase::sendMessage(bool queue, const std::list<std::string>& serviceNames, const JsonDocument& document,
                                  msg::RequestFlags flags)
{
    // The &= below does not short-circuit, so a failure does not stop the rest. With three names
    // of which the second is unknown, the first and third are still sent to and the result is
    // false. An empty list gives true.
    bool allSent = true;
    for (const std::string& name : serviceNames)
        allSent &= sendMessage(queue, name, document, flags);
    return allSent;
}

bool ApplicationBase::sendMessage(bool queue, const std::string& serviceName, const std::list<JsonDocument>& documents,
                                  msg::RequestFlags flags)
{
    // The documents leave as one compound request when this scope closes, which is after the
    // result has been worked out. True therefore says that each document was accepted, not that
    // the compound arrived.
    const MessageQueuingScope queuing(*this, serviceName);
    bool allSent = true;
    for (const JsonDocument& document : documents)
        allSent &= sendMessage(queue, serviceName, document, flags);
    return allSent;
}

void ApplicationBase::sendMessageAsync(bool queue, const std::string& serviceName, const JsonDocument& document,
                                       msg::RequestFlags flags)
{
    if (serviceName == getServiceName())
        BV_LOG_ERROR("Attempt to send message to self detected. Aborting async message send.");
    else
        sendMessageAsync(queue, std::list{serviceName}, document, flags);
}

void ApplicationBase::sendMessageAsync(bool queue, const std::string& serviceName, const JsonDocument& document,
                                       const EntityVersions&, msg::RequestFlags flags)
{
    // The versions are dropped because they travel only inside a compound request, which the
    // asynchronous path never builds.
    sendMessageAsync(queue, serviceName, document, flags);
}

void ApplicationBase::sendMessageAsync(bool queue, const std::list<std::string>& serviceNames,
                                       const JsonDocument& document, msg::RequestFlags flags)
{
    std::list<std::string> receivers;
    for (const std::string& name : serviceNames) {
        // This application's own name is skipped silently and an unknown one is logged. The
        // remaining receivers still get the message, and if none remain, nothing is sent.
        if (const ServiceBase* service = name == getServiceName() ? nullptr : findReceiver(name))
            receivers.push_back(service->getServiceURL());
    }
    if (!receivers.empty())
        msg::sendAsync(getServiceURL(), receivers, routeOf(queue), document.toJson(), msg::GlobalTimeout, flags);
}

void ApplicationBase::enableMessageQueuing(const std::string& serviceName, bool enable)
{
    // An unknown name is ignored without a log entry, since a MessageQueuingScope may close after
    // its service has been removed.
    if (const ServiceBase* service = m_services.findByName(serviceName))
        MessageQueueHandler::instance().adjustQueueLevel(enable ? 1 : -1, *service);
}

void ApplicationBase::flushQueuedHttpRequests(const std::string& serviceName)
{
    // The flush resets the level to 0 even inside an open MessageQueuingScope, so later messages
    // in that scope leave directly.
    if (const ServiceBase* service = m_services.findByName(serviceName))
        MessageQueueHandler::instance().flushServiceBuffer(*service);
}

} // namespace bv
