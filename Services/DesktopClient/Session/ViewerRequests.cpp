/*
 * Sends viewer results and settings changes to services as JSON requests over the relay.
 * Rubberband results, selections and view broadcasts go out as EXECUTE requests, and their replies
 * are checked by logRefusedReply() for an error or warning prefix. A settings change goes out as a
 * QUEUE request and has its reply, if there is one, read as a ReturnMessage. Refusals end up in
 * the log; only the broadcast hands reply texts back to its caller.
 */
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Modeller.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCommunication/Actions/UiEvents.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Session/WebsocketClient.h"

namespace {

/// Errors and warnings of a service's reply, both as errors; true when the reply was one of them.
bool logRefusedReply(const char* origin, const std::string& reply)
{
    // The prefix must match exactly, including case and the space after the colon: "ERROR: no
    // model" is a refusal, while "Error: no model" is passed on as an ordinary reply.
    if (reply.starts_with("ERROR: ")) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Error response: " + reply);
        return true;
    }
    if (reply.starts_with("WARNING: ")) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Warning response: " + reply);
        return true;
    }
    // An empty reply has neither prefix and so counts as not refused; broadcastToViewNotifiers()
    // then adds an empty string to its replies.
    return false;
}

} // namespace

void ExternalServicesComponent::sendRubberbandResultsToService(bv::ServiceID serviceID, const std::string& note,
                                                               const std::string& pointsJson,
                                                               const std::vector<double>& transform)
{
    constexpr const char* origin = "ExternalServicesComponent::sendRubberbandResultsToService";
    try {
        // The service is looked up by ID at the moment of sending, because it may have been
        // removed between asking for the rubberband and the user finishing it.
        const auto service = m_services.find(serviceID);
        if (service == m_services.end()) {
            BV_LOG_AS(origin, bv::ERROR_LOG, "The service that asked for the rubberband is gone");
            return;
        }
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modeller::CreateFromRubberband)
            .add(bv::keys::ui::RubberbandNote, note)
            .add(bv::keys::modeller::RubberbandPoints, pointsJson)
            .add(bv::keys::modeller::RubberbandTransform, transform);
        std::string response;
        sendRelayedRequest(EXECUTE, service->second->getServiceURL(), request, response);
        // The return value is not needed here: nothing follows that depends on acceptance, so
        // logging the refusal is all that happens.
        logRefusedReply(origin, response);
    } catch (const std::exception& error) {
        BV_LOG_AS(origin, bv::ERROR_LOG, error.what());
    }
}

void ExternalServicesComponent::entitiesSelected(bv::UID modelID, bv::ServiceID replyTo,
                                                 const std::string& selectionAction, const std::string& selectionInfo,
                                                 const std::list<std::string>& optionNames,
                                                 const std::list<std::string>& optionValues)
{
    constexpr const char* origin = "ExternalServicesComponent::entitiesSelected";
    try {
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::picks::EntitiesSelected)
            .add("Model.ID", modelID)
            .add(bv::keys::picks::Action, selectionAction)
            .add(bv::keys::picks::Info, selectionInfo)
            .add(bv::keys::ui::SelectionOptionNames, optionNames)
            .add(bv::keys::ui::SelectionOptionValues, optionValues);
        const ServiceDataUi* service = getServiceFromID(replyTo);
        std::string response;
        sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
        logRefusedReply(origin, response);
    } catch (const std::exception& error) {
        // Exceptions end here as a log record, so the code that reports a selection continues
        // without learning that the request failed.
        BV_LOG_AS(origin, bv::ERROR_LOG, error.what());
    }
}

// Appends to replies without clearing it, in the order of the notifiers, and leaves out refused
// replies. With three services of which the second answers "WARNING: busy", two entries are added.
// There is no catch here, so an exception ends the broadcast and reaches the caller.
void ExternalServicesComponent::broadcastToViewNotifiers(const std::string& request, std::list<std::string>& replies)
{
    // The loop runs over a copy of the list, so a change to m_modelViewNotifiers while a request
    // waits for its reply cannot invalidate the iteration. A service registered meanwhile is not
    // asked in this round.
    for (ServiceDataUi* service : std::vector(m_modelViewNotifiers)) {
        std::string response;
        sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
        if (!logRefusedReply("ExternalServicesComponent::broadcastToViewNotifiers", response))
            replies.push_back(response);
    }
    // The relay passes on what a service sends the client while it serves a request only after the reply, so the
    // news of a selection that was just made (buttons enabled or disabled for it) arrives during this broadcast.
    if (m_websocket)
        m_websocket->handOverArrived();
}

// Returns whether the service was found, not whether it accepted the change: a reply with a
// failure status is logged and the result is still true.
bool ExternalServicesComponent::sendSettingsItemChanged(const std::string& serviceName, const bv::Property& property)
{
    // The origin is the name of the calling AppBase method, which logs the same "not found" text
    // when there is no session, so both cases look alike in the log.
    constexpr const char* origin = "AppBase::settingsChanged";
    ServiceDataUi* service = getServiceFromName(serviceName);
    if (!service) {
        BV_LOG_AS(origin, bv::ERROR_LOG, "Service \"" + serviceName + "\" not found");
        return false;
    }
    // The service finds the item by its path, so it travels with all its groups.
    bv::PropertyWithParents copy = property.createCopyWithParents();
    bv::PropertyGridCfg config;
    // takeRootGroup() hands the copied group tree over to the configuration. Without a root group
    // the request is still sent, with an empty configuration.
    if (std::unique_ptr<bv::PropertyGroup> root = copy.takeRootGroup())
        config.addRootGroup(std::move(root));
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::uiEvent::SettingsChanged).add(bv::keys::ui::Config, config);
    std::string response;
    sendRelayedRequest(QUEUE, service->getServiceURL(), request, response);
    // An empty response is not parsed and counts as no objection; only text that came back is read
    // as a ReturnMessage.
    if (!response.empty()) {
        bv::ReturnMessage reply = bv::ReturnMessage::fromJson(response);
        if (reply.getStatus() != bv::ReturnMessage::Ok)
            BV_LOG_AS(origin, bv::ERROR_LOG,
                      "Sending settings change to service \"" + serviceName + "\" failed: " + reply.getWhat());
    }
    return true;
}
