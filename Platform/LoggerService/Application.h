#pragma once

#include "LoggerService/Listener.h"

#include <map>
#include <memory>

namespace bv::logger {

/// The logger service. Requests run side by side: whoever it asks may be logging to it at that moment.
class Application {
public:
    enum class Sender { Anyone, BackEnd };

    Application(std::string url, std::string credentialServiceUrl)
        : m_url(std::move(url)), m_credentialServiceUrl(std::move(credentialServiceUrl))
    {}

    const std::string& getUrl() const { return m_url; }

    std::string handle(const std::string& message, Sender sender);

private:
    std::string handleLog(const JsonDocument& request);
    std::string handleGetUserLogs(const JsonDocument& request);
    std::string handleRegister(const JsonDocument& request);
    std::string handleRemove(const JsonDocument& request);
    std::string handleSetGlobalLogFlags(const JsonDocument& request);

    const std::string m_url;
    const std::string m_credentialServiceUrl;

    std::mutex m_mutex;
    RecordBuffer m_records;
    std::map<std::string, std::unique_ptr<Listener>> m_listeners;
};

} // namespace bv::logger
