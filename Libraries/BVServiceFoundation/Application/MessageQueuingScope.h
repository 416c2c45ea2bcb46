#pragma once

#include "BVServiceFoundation/Application/ApplicationBase.h"

namespace bv {

/// While it lives, the application's messages to a service are gathered. They then leave as one request, unless an
/// outer scope still lives.
class MessageQueuingScope {
public:
    explicit MessageQueuingScope(ApplicationBase& application, std::string serviceName = serviceNames::Ui)
        : m_application(application), m_serviceName(std::move(serviceName))
    {
        m_application.enableMessageQueuing(m_serviceName, true);
    }

    ~MessageQueuingScope() { m_application.enableMessageQueuing(m_serviceName, false); }

    MessageQueuingScope(const MessageQueuingScope&) = delete;
    MessageQueuingScope& operator=(const MessageQueuingScope&) = delete;

private:
    ApplicationBase& m_application;
    std::string m_serviceName;
};

} // namespace bv
