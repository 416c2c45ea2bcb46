#pragma once

#include "BVCommunication/Export.h"
#include "BVCommunication/MessageType.h"
#include "BVCore/Json/JsonTypes.h"
#include "BVCore/Logging/AbstractLogNotifier.h"

#include <memory>
#include <mutex>
#include <string>

namespace bv {

namespace intern {
class HttpsClient;
}

/// Forwards the process's log records to the logger service, one at a time and on the thread that logs.
///
/// A logger that fails, or takes more than a few seconds, switches the forwarding off until the URL is set again.
/// A URL that starts with "//" counts as commented out.
class BV_COMMUNICATION_EXPORT ServiceLogNotifier : public AbstractLogNotifier {
public:
    /// Starts with the logger of BRAVINE_LOGGING_URL. Never destroyed, because threads log while the process exits.
    static ServiceLogNotifier& instance();

    /// Initialises the log dispatcher and makes this one of its receivers. Without a URL, the current one stays.
    static ServiceLogNotifier& initialize(const std::string& serviceName, const std::string& loggingServiceUrl = {},
                                          bool addConsoleReceiver = false);

    /// Takes the URL if a logger answers there, and otherwise changes nothing. No URL switches the forwarding off.
    void setLoggingServiceURL(const std::string& url);

    /// Empty while nothing is forwarded.
    std::string loggingServiceURL() const;

    /// For a process without the back end's certificate, such as the desktop client: the members that prove its
    /// user's login, sent with each record, since the logger takes a record from such a process only as that of the
    /// user whose login it proves. Until they are set, such a process forwards nothing.
    void setProofOfLogin(const JsonDocument& proof);

    void log(const LogMessage& message) override;

    /// Records for the user are not forwarded.
    void userLog(const LogMessage&) override {}

private:
    ServiceLogNotifier();
    ~ServiceLogNotifier() override;

    bool post(const std::string& url, MessageType route, const std::string& request, std::string& reply);

    mutable std::mutex m_mutex;
    std::string m_url;
    /// The members of the proof of login, as a JSON object.
    std::string m_proof;
    /// One connection for all threads.
    std::unique_ptr<intern::HttpsClient> m_client;
};

} // namespace bv
