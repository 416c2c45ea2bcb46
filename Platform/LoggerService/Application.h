#pragma once

#include "BVCommunication/Hosting/SessionAccess.h"
#include "LoggerService/Listener.h"
#include "LoggerService/ProvenLogins.h"

#include <map>
#include <memory>

namespace bv::logger {

/// The logger service. Requests run side by side: whoever it asks may be logging to it at that moment.
class Application {
public:
    enum class Sender { Anyone, BackEnd };

    /// The service name of every record that comes from outside the back end.
    static constexpr char ClientServiceName[] = "UI";

    Application(std::string url, std::string credentialServiceUrl)
        : m_url(std::move(url)), m_credentialServiceUrl(std::move(credentialServiceUrl)),
          m_provenLogins([this](const std::string& user, const JsonDocument& request) {
              verifyLogin(m_credentialServiceUrl, user, request);
          })
    {}

    const std::string& getUrl() const { return m_url; }

    std::string handle(const std::string& message, Sender sender);

private:
    std::string handleLog(const JsonDocument& request);
    std::string handleClientLog(const JsonDocument& request);
    void keep(LogMessage record);
    std::string handleGetUserLogs(const JsonDocument& request);
    std::string handleRegister(const JsonDocument& request);
    std::string handleRemove(const JsonDocument& request);
    std::string handleSetGlobalLogFlags(const JsonDocument& request);

    const std::string m_url;
    const std::string m_credentialServiceUrl;
    ProvenLogins m_provenLogins;

    std::mutex m_mutex;
    RecordBuffer m_records;
    std::map<std::string, std::unique_ptr<Listener>> m_listeners;
};

} // namespace bv::logger
