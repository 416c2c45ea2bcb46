#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Service/ServiceBase.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVServiceFoundation/Export.h"

#include <map>
#include <mutex>
#include <optional>

/// Gathers the messages to a service while queuing is on for it, and sends them as one compound request. Services are
/// told apart by name. Any thread may use it.
class BV_SERVICE_FOUNDATION_EXPORT MessageQueueHandler {
public:
    /// Never destroyed, because workers may still send while the process exits.
    static MessageQueueHandler& instance();

    /// Set once, before the first request.
    void setSenderURL(std::string url) { m_senderUrl = std::move(url); }

    /// Queuing is on above level 0, and reaching 0 flushes. The level never falls below it.
    void adjustQueueLevel(int delta, const bv::ServiceBase& service);

    /// False while queuing is off. The receiver may fetch the given entities before it runs the messages.
    bool addToBuffer(const bv::ServiceBase& service, const std::string& projectName, const bv::JsonValue& message,
                     const EntityVersions& prefetch);

    /// Both switch queuing off, whatever the level. The second drops the messages.
    void flushServiceBuffer(const bv::ServiceBase& service);
    void clearServiceBuffer(const bv::ServiceBase& service);

private:
    struct ServiceBuffer {
        std::recursive_mutex mutex;
        int level = 0;
        std::optional<bv::JsonDocument> compound;
    };

    MessageQueueHandler() = default;

    ServiceBuffer& getServiceBuffer(const bv::ServiceBase& service);
    static bv::JsonDocument& getCompoundDocument(ServiceBuffer& buffer, const std::string& projectName);

    std::mutex m_mutex;
    std::map<std::string, ServiceBuffer> m_buffers;
    std::string m_senderUrl;
};
