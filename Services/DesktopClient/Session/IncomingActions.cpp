#include "BVCommunication/Dispatch/ActionDispatcher.h"
#include "BVCore/Guards/ValueRAII.h"
#include "BVCore/Logging/Log.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"

namespace {

constexpr const char* c_queueOrigin = "ExternalServicesComponent::queueAction";

} // namespace

void ExternalServicesComponent::queueAction(const std::string& json, const std::string& /*senderAddress*/)
{
    if (m_bufferActions) {
        BV_LOG_AS(c_queueOrigin, bv::DETAILED_LOG, "Buffering request: " + json);
        m_actionBuffer.push_back(json);
        return;
    }
    // Actions that wait in the buffer came first. An action that arrives inside a running one (from a nested event
    // loop of its handler) waits for it, and the outer call works it off next: handlers never run inside each other.
    const bool received = m_actionBuffer.empty();
    m_actionBuffer.push_back(json);
    if (!m_processingAction)
        drainActions(received);
}

void ExternalServicesComponent::slotProcessActionBuffer()
{
    if (!m_bufferActions && !m_processingAction && !m_actionBuffer.empty())
        drainActions(false);
}

void ExternalServicesComponent::drainActions(bool firstWasJustReceived)
{
    bv::ValueRAII<bool> processing(m_processingAction, true);
    bool received = firstWasJustReceived;
    while (!m_actionBuffer.empty() && !m_bufferActions) {
        const std::string next = std::move(m_actionBuffer.front());
        m_actionBuffer.pop_front();
        dispatchText(next, received ? "Failed to parse action JSON document"
                                    : "Failed to parse buffered action JSON document");
        received = false;
        keepAlive();
    }
}

void ExternalServicesComponent::dispatchText(const std::string& json, const char* parseFailure)
{
    bv::JsonDocument document;
    if (!document.fromJson(json) || !(document.IsObject() || document.IsArray())) {
        BV_LOG_AS(c_queueOrigin, bv::ERROR_LOG, parseFailure);
        return;
    }
    m_actionProfiler.startAction();
    bv::ActionDispatcher::instance().dispatch(document, bv::MessageType::Queue);
    if (m_actionProfiler.endAction())
        actionDispatchTimeout(document);
}
