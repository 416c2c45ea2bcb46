#pragma once

#include "BVCore/Service/ServiceBase.h"
#include "BVGuiAPI/Export.h"

#include <mutex>

namespace bv {

/// The record of the desktop client that is connected to this process.
///
/// The operations below may be called from any thread; the inherited ones only while an action is dispatched.
class BV_GUI_API_EXPORT GuiAPIManager : public ServiceBase {
public:
    /// Never destroyed, because workers may still send while the process exits.
    static GuiAPIManager& instance();

    void frontendConnected(const ServiceBase& frontend);

    /// Forgets only the URL.
    void frontendDisconnected();

    bool isFrontendConnected() const { return !getFrontendURL().empty(); }

    /// False, with a warning, when no client is connected. A failed transfer ends the process.
    bool sendQueuedRequestToFrontend(const std::string& message) const;

private:
    GuiAPIManager() = default;

    std::string getFrontendURL() const;

    mutable std::mutex m_mutex;
};

} // namespace bv
