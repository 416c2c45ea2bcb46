#pragma once

#include "BVCommunication/MessageType.h"
#include "BVModelAPI/Export.h"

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

    /// Whether a service's reply begins with "ERROR: " or "WARNING: ", or is a failed ReturnMessage.
    static bool isRefusal(const std::string& reply);

private:
    ModelAPIManager() = default;

    /// Never destroyed, because workers may still send while the process exits.
    static ModelAPIManager& instance();

    std::mutex m_mutex;
    std::string m_url;
};

} // namespace bv
