#pragma once

#include "BVCore/Service/ServiceBase.h"

namespace bv {

/// What a service tells the developer tools about itself.
class BV_CORE_EXPORT ServiceDebugInformation : public Serializable {
public:
    ServiceDebugInformation() = default;

    /// Of a service in this process.
    ServiceDebugInformation(const ServiceBase& service);

    ServiceID getServiceID() const { return m_id; }
    void setServiceID(ServiceID id) { m_id = id; }
    const std::string& getServiceName() const { return m_name; }
    void setServiceName(std::string text) { m_name = std::move(text); }
    const std::string& getServiceUrl() const { return m_url; }
    void setServiceUrl(std::string text) { m_url = std::move(text); }
    const std::string& getServiceWebsocketUrl() const { return m_websocketUrl; }
    void setServiceWebsocketUrl(std::string text) { m_websocketUrl = std::move(text); }
    std::uint64_t getProcessID() const { return m_processID; }
    void setProcessID(std::uint64_t id) { m_processID = id; }
    void setCurrentProcessID();

    /// An object with the websocket URL, or an empty text when there is none.
    std::string getAdditionalInformationJson() const;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

private:
    friend struct json::FieldTable<ServiceDebugInformation>;

    ServiceID m_id = 0;
    std::string m_name;
    std::string m_url;
    std::string m_websocketUrl;
    std::uint64_t m_processID = 0;
};

} // namespace bv
