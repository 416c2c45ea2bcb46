#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReplyText.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Session/WebsocketClient.h"
#include "DesktopClient/Shortcuts/KeyboardCommandHandler.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

namespace {

bool isErrorReply(const std::string& reply)
{
    return reply.starts_with("ERROR: ");
}

bool isWarningReply(const std::string& reply)
{
    return !isErrorReply(reply) && reply.starts_with("WARNING: ");
}

/// Error and warning replies as errors, with a prefix that tells them apart.
void logReplyWithPrefix(const char* origin, const std::string& reply)
{
    if (isErrorReply(reply))
        BV_LOG_AS(origin, bv::ERROR_LOG, "Error response: " + reply);
    else if (isWarningReply(reply))
        BV_LOG_AS(origin, bv::ERROR_LOG, "Warning response: " + reply);
}

} // namespace

bool ExternalServicesComponent::sendRelayedRequest(RequestType type, const std::string& url, const std::string& message,
                                                   std::string& response)
{
    if (!m_websocket) {
        BV_LOG_AS("ExternalServicesComponent::sendRelayedRequest", bv::ERROR_LOG, "No websocket connection");
        return false;
    }
    switch (type) {
    case EXECUTE: return m_websocket->sendMessage(WebsocketClient::Execute, url, message, response);
    case QUEUE: return m_websocket->sendMessage(WebsocketClient::Queue, url, message, response);
    }
    return false;
}

bool ExternalServicesComponent::sendRelayedRequest(RequestType type, const std::string& url,
                                                   const bv::JsonDocument& message, std::string& response)
{
    return sendRelayedRequest(type, url, message.toJson(), response);
}

bool ExternalServicesComponent::sendRelayedRequest(RequestType type, const bv::BasicServiceInformation& service,
                                                   const std::string& message, std::string& response)
{
    const ServiceDataUi* receiver = getService(service);
    return receiver && sendRelayedRequest(type, receiver->getServiceURL(), message, response);
}

bool ExternalServicesComponent::sendRelayedRequest(RequestType type, const bv::BasicServiceInformation& service,
                                                   const bv::JsonDocument& message, std::string& response)
{
    return sendRelayedRequest(type, service, message.toJson(), response);
}

bool ExternalServicesComponent::sendToModelService(const std::string& message, std::string& response)
{
    return sendRelayedRequest(EXECUTE, m_modelServiceURL, message, response);
}

bool ExternalServicesComponent::saveProject()
{
    ViewerComponent* const viewer = m_owner.getViewerComponent();
    const bv::UID model = viewer ? viewer->getActiveDataModel() : 0;
    if (model == 0)
        return true;
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::modelSession::SaveProject).add("Model.ID", model);
    std::string failure;
    for (ServiceDataUi* service : m_modelViewNotifiers) {
        std::string response;
        if (!sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response))
            failure = "The service \"" + service->getServiceName() + "\" could not be reached.";
        else if (isErrorReply(response) || isWarningReply(response))
            failure = response;
    }
    // The project stays modified unless every service has saved it: unsaved work is never dropped unasked.
    if (!failure.empty()) {
        BV_LOG_AS("ExternalServicesComponent::saveProject", bv::ERROR_LOG, failure);
        showError("Error", "The project could not be saved.", failure);
        return false;
    }
    m_owner.setProjectModified(false);
    return true;
}

std::optional<std::string> ExternalServicesComponent::askModelService(const bv::JsonDocument& request)
{
    const ServiceDataUi* model = getServiceFromNameType(bv::serviceNames::Model, bv::serviceNames::Model);
    if (!model) {
        BV_LOG_ERROR("Model service not found");
        return std::nullopt;
    }
    std::string response;
    sendRelayedRequest(EXECUTE, model->getServiceURL(), request, response);
    return response;
}

void ExternalServicesComponent::versionSelected(const std::string& version)
{
    try {
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modelSession::VersionSelected).add("Model.Version", version);
        BV_LOG_DETAILED("Version selected { \"Version\": \"" + version + "\" }");
        if (const std::optional<std::string> response = askModelService(request))
            logReplyWithPrefix("ExternalServicesComponent::versionSelected", *response);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::versionDeselected()
{
    try {
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modelSession::VersionDeselected);
        askModelService(request);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::activateVersion(const std::string& version)
{
    try {
        const ServiceDataUi* model = getServiceFromNameType(bv::serviceNames::Model, bv::serviceNames::Model);
        if (!model) {
            BV_LOG_ERROR("Model service not found");
            return;
        }
        BV_LOG_DETAILED("Version requested { \"Version\": \"" + version + "\" }");
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modelSession::ActivateVersion).add("Model.Version", version);
        // The model service reports the outcome with its own actions.
        std::string ignored;
        sendRelayedRequest(EXECUTE, model->getServiceURL(), request, ignored);
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

bool ExternalServicesComponent::keySequenceActivated(KeyboardCommandHandler& handler)
{
    const bv::ServiceBase* owner = handler.getOwner();
    if (!owner)
        return false;
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::uiEvent::KeySequenceActivated)
        .add("UI.KeySequence", handler.getKeySequence().toStdString());
    std::string response;
    sendRelayedRequest(EXECUTE, owner->getServiceURL(), request, response);
    if (isWarningReply(response)) {
        showWarning("Warning", "Callback failed due to error response", response);
        return false;
    }
    // The owner handles its own key sequences, so a failed envelope is a failure, shown by its text.
    if (bv::isRefusalReply(response)) {
        showError("Error", "Callback failed due to error response", bv::describeReply(response));
        return false;
    }
    return true;
}

void ExternalServicesComponent::requestUpdateVisualisationEntity(bv::UID entityID)
{
    try {
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modelSession::RequestUpdateVisEntity)
            .add("Model.Entity.ID", entityID);
        for (ServiceDataUi* service : m_modelViewNotifiers) {
            std::string response;
            sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
            logReplyWithPrefix("ExternalServicesComponent::requestUpdateVisualisationEntity", response);
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::reportPlotRange(bv::UID plotID, const std::map<std::string, double>& found)
{
    try {
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modelSession::PlotRangeShown).add("Model.Entity.ID", plotID);
        request.getWriter().addObject(bv::keys::modelSession::FoundValues, [&](bv::json::Writer& values) {
            for (const auto& [name, value] : found)
                values.add(name, value);
        });
        for (ServiceDataUi* service : m_modelViewNotifiers) {
            std::string response;
            sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
            logReplyWithPrefix("ExternalServicesComponent::reportPlotRange", response);
        }
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::attachRelay(std::unique_ptr<WebsocketClient> relay)
{
    m_websocket = std::move(relay);
}
