#pragma once

#include "BVFrontendConnectorAPI/Export.h"

#include <string>

namespace bv {

class BasicServiceInformation;
template <typename Api>
class ClientLink;

/// Requests to the services of the client's session. The client derives one object from this, on its main thread.
///
/// The static functions may be called from any thread, and throw ObjectNotFoundException while there is no such
/// object. The relay connection belongs to the main thread, so a request is always made there, while its caller waits:
/// the main thread must never block on a worker that sends.
///
/// An execute request waits for the reply, a queue request only until it is sent. The result is false, and the response
/// untouched, when the service or the connection is missing, or the client ends first.
class BV_CONNECTOR_API_EXPORT CommunicationAPI {
public:
    CommunicationAPI(const CommunicationAPI&) = delete;
    CommunicationAPI& operator=(const CommunicationAPI&) = delete;

    static bool sendExecute(const std::string& url, const std::string& message, std::string& response);
    static bool sendQueue(const std::string& url, const std::string& message);

    static bool sendExecuteToService(const BasicServiceInformation& service, const std::string& message,
                                     std::string& response);
    static bool sendQueueToService(const BasicServiceInformation& service, const std::string& message);

    /// These go to the default URL, and throw InvalidArgumentException while it is empty.
    static bool sendExecute(const std::string& message, std::string& response);
    static bool sendQueue(const std::string& message);

    /// All connectors share the one value.
    static void setDefaultConnectorServiceUrl(const std::string& url);

protected:
    /// Throws ObjectAlreadyExistsException for a second object.
    CommunicationAPI();
    virtual ~CommunicationAPI();

    virtual bool sendExecuteAPI(const std::string& url, const std::string& message, std::string& response) = 0;
    virtual bool sendQueueAPI(const std::string& url, const std::string& message) = 0;
    virtual bool sendExecuteToServiceAPI(const BasicServiceInformation& service, const std::string& message,
                                         std::string& response) = 0;
    virtual bool sendQueueToServiceAPI(const BasicServiceInformation& service, const std::string& message) = 0;

private:
    static ClientLink<CommunicationAPI>& getInstanceReference();

    /// A copy, because the value may change while a request waits for its reply.
    std::string requireDefaultUrl(const char* caller) const;

    /// Used only on the main thread.
    std::string m_defaultConnectorServiceUrl;
};

} // namespace bv
