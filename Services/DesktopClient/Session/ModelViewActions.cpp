/*
 * Carries out what services ask of models, views and selections, mostly by reading IDs from the
 * action and calling the viewer component, the owner window or ViewerAPI. Creating a model is the
 * one exchange that goes both ways: the new IDs are sent back to the service that asked. Handlers
 * that need the viewer get it through viewer(), which throws while there is none.
 */
#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Actions/Service.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVViewer/Api/ViewerAPI.h"
#include "BVWidgets/Views/GlobalWidgetViewManager.h"
#include "BVWidgets/Views/WidgetView.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Viewer/ViewerComponent.h"
#include "WidgetShell/uiAPI.h"

#include <stdexcept>

void ExternalServicesComponent::handleCreateModel(bv::JsonDocument& action)
{
    const bv::UID model = m_owner.createModel();
    // The model is made active before its views are created. viewer() has to be called before the
    // local variable of the same name is declared below, which hides it for the rest of the
    // method.
    viewer().activateModel(model);
    m_viewerModel = model;
    // The 3D view and the version graph, as the project type asks for them.
    const bv::UID viewer = m_owner.createView(model);

    // The action names its sender by service ID. It must be a registered service, since the IDs of
    // the new model and view are sent to its URL.
    const auto id = static_cast<bv::ServiceID>(bv::json::getUInt(action, bv::keys::service::ID));
    const auto sender = m_services.find(id);
    if (sender == m_services.end())
        throw std::runtime_error("Sender service was not registered");

    bv::JsonDocument request;
    request.add(bv::keys::Action, bv::actions::modelSession::SetVisualizationModel)
        .add("Model.ID", model)
        .add("View.ID", viewer);
    // The version of the start arguments is for the project that they named, and only for its first model.
    if (m_startVersion && m_startVersion->first == m_owner.getCurrentProjectInfo().getProjectName()) {
        request.add(bv::keys::modelSession::ProjectVersion, m_startVersion->second);
        // Used up with this request, so a second model of the same project is created without it.
        // If another project is open, the version is kept for a later call.
        m_startVersion.reset();
    }
    std::string response;
    // Two failures are told apart: the request could not be delivered, or it was delivered and the
    // reply starts with a refusal prefix. Both end in an exception, a warning as well as an error.
    if (!sendRelayedRequest(EXECUTE, sender->second->getServiceURL(), request, response))
        throw std::runtime_error("Failed to send http request");
    if (response.starts_with("ERROR: ") || response.starts_with("WARNING: "))
        throw std::runtime_error("ERROR: From " + sender->second->getServiceURL() + ": " + response);
}

void ExternalServicesComponent::handleResetView(bv::JsonDocument& action)
{
    viewer().resetAllViews3D(bv::json::getUInt64(action, "Model.ID"));
}

void ExternalServicesComponent::handleRefreshView(bv::JsonDocument& action)
{
    viewer().refreshAllViews(bv::json::getUInt64(action, "Model.ID"));
}

void ExternalServicesComponent::handleFreezeView(bv::JsonDocument& action)
{
    const bv::UID model = bv::json::getUInt64(action, "Model.ID");
    // An action without the flag releases the view, because false is the fallback.
    const bool freeze = bv::json::getBool(action, bv::keys::ui::BooleanState, false);
    viewer().freeze3DView(model, freeze);
}

void ExternalServicesComponent::handleSetModifiedState(bv::JsonDocument& action)
{
    const bv::UID model = bv::json::getUInt64(action, "Model.ID");
    const bool modified = bv::json::getBool(action, bv::keys::modelSession::ModifiedState, false);
    viewer().isModified(model, modified);
}

void ExternalServicesComponent::handleRequestVisualizationIfNeeded(bv::JsonDocument& action)
{
    ViewerAPI::requestVisualizationIfNeeded(bv::json::getUInt64(action, "Model.ID"),
                                            bv::json::getUInt64(action, "Model.Entity.ID"));
}

namespace {

// Gives 0 for a missing member and for one that is not an unsigned integer, so the number 42 gives
// 42 while the text "42" or the number -1 gives 0. Callers that must tell a missing ID from an
// unreadable one test exists() first.
bv::UID rawID(const bv::JsonDocument& action, const char* key)
{
    const bv::JsonValue* value = bv::json::find(action, key);
    return value && value->IsUint64() ? value->GetUint64() : 0;
}

} // namespace

void ExternalServicesComponent::handleCreateView(bv::JsonDocument& action)
{
    m_owner.createView(bv::json::getUInt64(action, "Model.ID"));
}

void ExternalServicesComponent::handleClearSelection(bv::JsonDocument& action)
{
    const bv::UID model = bv::json::getUInt64(action, "Model.ID");
    viewer().clearSelection(model);
}

void ExternalServicesComponent::handleRefreshSelection(bv::JsonDocument& action)
{
    const bv::UID model = rawID(action, "Model.ID");
    viewer().refreshSelection(model);
}

void ExternalServicesComponent::handleSelectObject(bv::JsonDocument& action)
{
    const bv::UID model = rawID(action, "Model.ID");
    // The ID takes precedence: if both are present the name is ignored. With neither, the
    // selection stays as it is.
    if (bv::json::exists(action, "Model.Entity.ID")) {
        const bv::UID entity = rawID(action, "Model.Entity.ID");
        viewer().selectObject(model, entity);
    } else if (bv::json::exists(action, "Model.Entities.Name"))
        viewer().selectObject(model, bv::json::getString(action, "Model.Entities.Name"));
}

void ExternalServicesComponent::handleSelectObjects(bv::JsonDocument& action)
{
    const bv::UID model = rawID(action, "Model.ID");
    const std::list<bv::UID> entities = bv::json::getUInt64List(action, "Model.Entities.IDList");
    viewer().selectObjects(model, entities);
}

void ExternalServicesComponent::handleCreateRubberband(bv::JsonDocument& action)
{
    // The rubberband belongs to the viewer model that is active now; the action does not name one.
    // The service ID, the note and the document text are handed on with it.
    ViewerAPI::createRubberband(viewer().getActiveViewerModel(),
                                static_cast<uint16_t>(bv::json::getUInt(action, bv::keys::service::ID)),
                                bv::json::getString(action, bv::keys::ui::RubberbandNote),
                                bv::json::getString(action, bv::keys::ui::RubberbandDocument));
}

void ExternalServicesComponent::handleRenameEntity(bv::JsonDocument& action)
{
    // Entities are named by path here and not by ID, and the window does the renaming, so no
    // viewer is needed.
    m_owner.renameEntity(bv::json::getString(action, bv::keys::modelSession::PathFrom),
                         bv::json::getString(action, bv::keys::modelSession::PathTo));
}

// Callers can use the reference without a null check. Code that has to work without a viewer, such
// as isModelModified, asks the owner for the pointer itself.
ViewerComponent& ExternalServicesComponent::viewer() const
{
    ViewerComponent* const component = m_owner.getViewerComponent();
    if (!component)
        throw std::runtime_error("The window has no viewer yet");
    return *component;
}
