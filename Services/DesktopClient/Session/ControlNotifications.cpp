/*
 * Carries events from the client's controls to the services that own them, and holds small helpers
 * for the progress bar, the input lock and the relay connection. For a control, notify finds the
 * creator, sends it a message through the relay and shows an error or warning that comes back.
 * keepAlive uses the same relay to ping the model service.
 */
#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCore/Logging/Log.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ControlsManager.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/LockManager.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Session/WebsocketClient.h"
#include "WidgetShell/uiAPI.h"

#include <chrono>
#include <memory>

void ExternalServicesComponent::notify(bv::UID sender, std::uint64_t eventType, int, int)
{
    // The event type is a set of bits. If both are set, the event is sent as a button press;
    // events with neither are ignored.
    const bool pressed = (eventType & wsk::etClicked) != 0;
    const bool edited = (eventType & wsk::etTextChanged) != 0;
    if (!pressed && !edited)
        return;
    try {
        const bv::BasicServiceInformation creator = m_controlsManager->objectCreator(sender);
        const ServiceDataUi* service = getServiceFromNameType(creator.serviceName(), creator.serviceType());
        if (!service) {
            BV_LOG_ERROR("Could not find service for object (" + std::to_string(sender) + ")");
            return;
        }
        bv::JsonDocument message;
        // The service knows its control by the unique name, not by the UID. An edit also carries
        // the current text, read through the interface that fits the kind of line edit.
        message.add("Name", wsk::uiAPI::object::getObjectUniqueName(sender));
        if (pressed)
            message.add(bv::keys::Action, bv::actions::uiEvent::ButtonPressed);
        else
            message.add(bv::keys::Action, bv::actions::uiEvent::LineEditChanged)
                .add("UI.Object.Text",
                     (wsk::uiAPI::object::type(sender) == wsk::otLineEdit ? wsk::uiAPI::lineEdit::text(sender)
                                                                          : wsk::uiAPI::niceLineEdit::text(sender))
                         .toStdString());

        // The start of the reply decides what the user sees: "ERROR: no model" opens an error,
        // "WARNING: no model" a warning, and a reply such as "OK" nothing.
        std::string response;
        sendRelayedRequest(EXECUTE, service->getServiceURL(), message, response);
        if (response.starts_with("ERROR: "))
            showError("Error", "Notification failed due to error response.", response);
        else if (response.starts_with("WARNING: "))
            showWarning("Warning", "Notification failed due to warning response", response);
    } catch (const std::exception& error) {
        // Exceptions derived from std::exception are logged here and do not reach the code that
        // raised the event.
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::keepAlive()
{
    if (!m_websocket || m_modelServiceURL.empty())
        return;
    // On the steady clock: set back, the system time would hold the pings off, and the relay ends a silent session.
    const auto now = std::chrono::steady_clock::now();
    // The first call pings at once, as no time is stored yet. Called every 10 s, the method then
    // sends about one ping a minute.
    if (m_lastKeepAlive && now - *m_lastKeepAlive < std::chrono::minutes(1))
        return;
    // Stored before sending, so the minute counts from the start of the ping, however long the
    // request takes.
    m_lastKeepAlive = now;
    std::string ignored;
    sendRelayedRequest(EXECUTE, m_modelServiceURL, R"({"action":"Ping"})", ignored);
}

namespace {

// Shared by lockGui and unlockGui, so that both name exactly the same types.
constexpr bv::LockTypes c_selectionAndModification{bv::LockType::ViewWrite, bv::LockType::ModelWrite,
                                                   bv::LockType::ModelRead};

} // namespace

void ExternalServicesComponent::setProgressState(bool visible, const char* message, bool continuous)
{
    // Takes over the message, which must come from new[] or be null, and frees it on return. The
    // QString below has its own copy of the text by then.
    const std::unique_ptr<const char[]> owned(message);
    AppBase::instance().slotSetProgressBarVisibility(QString::fromUtf8(message ? message : ""), visible, continuous);
}

void ExternalServicesComponent::setProgressValue(int percentage)
{
    AppBase::instance().slotSetProgressBarValue(percentage);
}

void ExternalServicesComponent::lockGui()
{
    m_lockManager->lock(ownService(), c_selectionAndModification);
}

void ExternalServicesComponent::unlockGui()
{
    // Uses the same owner as lockGui, so it ends the client's own lock and names no other service.
    m_lockManager->unlock(ownService(), c_selectionAndModification);
}
