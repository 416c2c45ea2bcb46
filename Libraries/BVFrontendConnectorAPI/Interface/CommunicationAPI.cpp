/*
 * Carries requests from any thread to the one client object. Each static function hands a lambda
 * to the shared ClientLink, which runs it on the client's thread, where it calls the matching
 * virtual function. Requests wait for their result, while setting the default URL does not.
 */
#include "BVFrontendConnectorAPI/Interface/CommunicationAPI.h"

#include "BVFrontendConnectorAPI/Interface/ClientLink.h"

namespace bv {

ClientLink<CommunicationAPI>& CommunicationAPI::getInstanceReference()
{
    // Never destroyed: a detached worker may still call while the process exits.
    static auto* const link = new ClientLink<CommunicationAPI>("CommunicationAPI");
    return *link;
}

CommunicationAPI::CommunicationAPI()
{
    // The constructing thread becomes the one that requests run on.
    getInstanceReference().attach(*this);
}

CommunicationAPI::~CommunicationAPI()
{
    getInstanceReference().detach();
}

bool CommunicationAPI::sendExecute(const std::string& url, const std::string& message, std::string& response)
{
    // Capturing by reference works because call returns only after the lambda has run or been
    // dropped; the response is written straight into the caller's string.
    return getInstanceReference().call(
        [&](CommunicationAPI& client) { return client.sendExecuteAPI(url, message, response); });
}

bool CommunicationAPI::sendQueue(const std::string& url, const std::string& message)
{
    return getInstanceReference().call([&](CommunicationAPI& client) { return client.sendQueueAPI(url, message); });
}

bool CommunicationAPI::sendExecuteToService(const BasicServiceInformation& service, const std::string& message,
                                            std::string& response)
{
    return getInstanceReference().call(
        [&](CommunicationAPI& client) { return client.sendExecuteToServiceAPI(service, message, response); });
}

bool CommunicationAPI::sendQueueToService(const BasicServiceInformation& service, const std::string& message)
{
    return getInstanceReference().call(
        [&](CommunicationAPI& client) { return client.sendQueueToServiceAPI(service, message); });
}

bool CommunicationAPI::sendExecute(const std::string& message, std::string& response)
{
    return getInstanceReference().call([&](CommunicationAPI& client) {
        // The URL is looked up inside the lambda, on the thread that also sets it. If it is empty,
        // the exception travels through call to the waiting caller.
        return client.sendExecuteAPI(client.requireDefaultUrl("sendExecute"), message, response);
    });
}

bool CommunicationAPI::sendQueue(const std::string& message)
{
    return getInstanceReference().call(
        [&](CommunicationAPI& client) { return client.sendQueueAPI(client.requireDefaultUrl("sendQueue"), message); });
}

void CommunicationAPI::setDefaultConnectorServiceUrl(const std::string& url)
{
    // Copies the URL, since a worker may have moved on before this runs.
    getInstanceReference().post([=](CommunicationAPI& client) { client.m_defaultConnectorServiceUrl = url; });
}

std::string CommunicationAPI::requireDefaultUrl(const char* caller) const
{
    if (m_defaultConnectorServiceUrl.empty())
        getInstanceReference().fail<InvalidArgumentException>(caller, "Default connector service URL not set");
    return m_defaultConnectorServiceUrl;
}

} // namespace bv
