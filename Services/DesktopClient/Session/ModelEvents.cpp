/*
 * Tells the registered model view notifiers about selection changes and renamed items, and asks
 * them whether the active model has unsaved changes. Each request is built once and sent to the
 * services one after the other. The two notifications only log a refusal and go on, while the
 * query turns a missing or unreadable answer into "modified".
 */
#include "BVCommunication/Actions/ClientRequests.h"
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

namespace {

// Replies carry their outcome as a text prefix: "ERROR: no such model" is logged, while a reply
// without either prefix passes silently. The caller's flow is not changed.
void logRefusal(const char* origin, const std::string& reply)
{
    if (reply.starts_with("ERROR: "))
        BV_LOG_AS(origin, bv::ERROR_LOG, "Error response: " + reply);
    else if (reply.starts_with("WARNING: "))
        BV_LOG_AS(origin, bv::ERROR_LOG, "Warning response: " + reply);
}

} // namespace

void ExternalServicesComponent::modelSelectionChangedNotification(bv::UID modelID,
                                                                  const std::list<bv::UID>& selectedEntities,
                                                                  const std::list<bv::UID>& selectedVisibleEntities)
{
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::model::SelectionChanged)
        .add("Model.ID", modelID)
        .add("Model.Selection.EntityIDList", selectedEntities)
        .add("Model.Selection.VisibleEntityIDList", selectedVisibleEntities);
    // Loops over a copy, so that a notifier added or removed while a request is under way does not
    // invalidate the iteration. The copy holds pointers only and does not keep the services alive.
    for (ServiceDataUi* service : std::vector(m_modelViewNotifiers)) {
        std::string response;
        sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
        logRefusal("ExternalServicesComponent::modelSelectionChangedNotification", response);
    }
}

void ExternalServicesComponent::itemRenamed(bv::UID entityID, const std::string& newName)
{
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::modelSession::ItemRenamed)
        .add("Model.ID", entityID)
        .add("Model.Item.Name", newName);
    for (ServiceDataUi* service : std::vector(m_modelViewNotifiers)) {
        std::string response;
        sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
        logRefusal("ExternalServicesComponent::itemRenamed", response);
    }
}

bool ExternalServicesComponent::isModelModified()
{
    ViewerComponent* const viewer = m_owner.getViewerComponent();
    // Without a viewer or an active model there is nothing to ask about, and no request is sent.
    const bv::UID model = viewer ? viewer->getActiveDataModel() : 0;
    if (model == 0)
        return false;
    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::modelSession::GetModifiedState).add("Model.ID", model);
    bool modified = false;
    for (ServiceDataUi* service : std::vector(m_modelViewNotifiers)) {
        std::string response;
        const bool sent = sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response);
        logRefusal("ExternalServicesComponent::isModelModified", response);
        bv::JsonDocument reply;
        // The order matters: each test relies on the one before, and find() is dereferenced only
        // after exists() has confirmed the member.
        const bool readable = sent && reply.fromJson(response) && reply.IsObject() &&
                              bv::json::exists(reply, "BaseTypes.Boolean") &&
                              bv::json::find(reply, "BaseTypes.Boolean")->IsBool();
        if (!readable) {
            // Without an answer the changes may be there: asking the user is safer than dropping them.
            BV_LOG_ERROR("The service \"" + service->getServiceName() + "\" gave no modified state: " + response);
            // One such service is enough. With the answers false, unreadable and false the result
            // is true, since no later answer sets it back; the remaining services are still asked.
            modified = true;
        } else if (bv::json::find(reply, "BaseTypes.Boolean")->GetBool())
            modified = true;
    }
    return modified;
}
