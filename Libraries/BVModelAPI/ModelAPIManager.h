#pragma once

#include "BVCommunication/MessageType.h"
#include "BVModelAPI/Export.h"

#include <functional>
#include <mutex>
#include <string>

namespace bv {

class JsonDocument;

/// The way from this process to the model service. Any thread may use it.
class BV_MODEL_API_EXPORT ModelAPIManager {
public:
    /// An empty URL means that no model service is connected.
    static void setModelServiceURL(const std::string& url);
    static std::string getModelServiceURL();

    /// False, with an error in the log, when no model service is connected or the reply is a refusal. The response
    /// then still holds the reply. A failed transfer ends the process.
    static bool sendToModel(MessageType type, const std::string& message, std::string& response);
    static bool sendToModel(MessageType type, const JsonDocument& document, std::string& response);

    /// Carries a request to the model service and gives whether a reply came, in place of a direct request. A process
    /// that holds no certificate, such as a confined script runner, has its service send for it.
    using Transport = std::function<bool(MessageType type, const std::string& message, std::string& response)>;
    static void setTransport(Transport transport);

    /// Whether a service's reply begins with "ERROR: " or "WARNING: ", or is a failed ReturnMessage.
    static bool isRefusal(const std::string& reply);

private:
    ModelAPIManager() = default;

    /// Never destroyed, because workers may still send while the process exits.
    static ModelAPIManager& instance();

    std::mutex m_mutex;
    std::string m_url;
    Transport m_transport;
};

} // namespace bv
