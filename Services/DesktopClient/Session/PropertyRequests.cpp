#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVGui/Properties/Property.h"
#include "BVGui/Properties/PropertyGridCfg.h"
#include "BVGui/Properties/PropertyGroup.h"
#include "BVGui/Properties/PropertyStringList.h"
#include "BVGui/Properties/PropertyWithParents.h"
#include "DesktopClient/Application/AppBase.h"
#include "DesktopClient/Session/ExternalServicesComponent.h"
#include "DesktopClient/Session/ServiceDataUi.h"
#include "DesktopClient/Viewer/ViewerComponent.h"

namespace {

/// The entities that a property change is for: those selected and shown, else all selected.
struct EditedEntities {
    std::list<bv::UID> ids;
    bool visible = true;
};

EditedEntities editedEntities(ViewerComponent& viewer)
{
    EditedEntities entities;
    viewer.getSelectedVisibleModelEntityIDs(entities.ids);
    if (entities.ids.empty()) {
        viewer.getSelectedModelEntityIDs(entities.ids);
        entities.visible = false;
    }
    return entities;
}

/// The request of a property change about the edited entities of the active model.
bv::JsonDocument changeRequest(std::string_view action, ViewerComponent& viewer)
{
    const EditedEntities entities = editedEntities(viewer);
    bv::JsonDocument request;
    request.add(bv::keys::Action, action)
        .add("Model.ID", viewer.getActiveDataModel())
        .add("Model.Entities.IDList", entities.ids)
        .add("Model.Action.ItemsVisible", entities.visible);
    return request;
}

} // namespace

std::unique_ptr<bv::PropertyGroup> ExternalServicesComponent::createCleanedProperty(const bv::Property& property)
{
    bv::PropertyWithParents copy(property);
    std::unique_ptr<bv::PropertyGroup> root = copy.takeRootGroup();
    if (!root) {
        BV_LOG_ERROR("No parent group set");
        return nullptr;
    }
    bv::Property& cleaned = *copy;
    if (cleaned.getPropertyType() == bv::PropertyStringList::propertyTypeString() &&
        cleaned.getSpecialType() == "EntityList") {
        // The service resolves the entity by its name; what the client knew of the list's other entries stays here.
        bv::JsonDocument source;
        if (!source.fromJson(cleaned.getAdditionalPropertyData("EntityData")) || !source.IsObject())
            source = bv::JsonDocument(rapidjson::kObjectType);
        bv::JsonDocument result;
        result.add("ContainerName", bv::json::getString(source, "ContainerName"))
            .add("ContainerID", bv::json::getUInt64(source, "ContainerID"))
            .add("ValueID", 0u)
            .add("Filter", bv::json::getString(source, "Filter"))
            .add("IncludeRoot", bv::json::getBool(source, "IncludeRoot"))
            .add("Recursive", bv::json::getBool(source, "Recursive"));
        cleaned.addAdditionalPropertyData("EntityData", result.toJson());
    }
    return root;
}

void ExternalServicesComponent::sendPropertyRequest(const bv::JsonDocument& request, const char* origin)
{
    for (ServiceDataUi* service : std::vector(m_modelViewNotifiers)) {
        std::string response;
        if (!sendRelayedRequest(EXECUTE, service->getServiceURL(), request, response)) {
            // A change that did not arrive is not silently taken for done.
            BV_LOG_AS(origin, bv::ERROR_LOG, "The change could not be sent to \"" + service->getServiceName() + "\"");
            showError("Error", "The change could not be sent to \"" + service->getServiceName() + "\".");
        } else if (response.starts_with("ERROR: "))
            BV_LOG_AS(origin, bv::ERROR_LOG, response);
        else if (response.starts_with("WARNING: "))
            BV_LOG_AS(origin, bv::WARNING_LOG, response);
    }
}

void ExternalServicesComponent::propertyGridValuesChanged(const std::list<const bv::Property*>& properties)
{
    try {
        bv::PropertyGridCfg config;
        for (const bv::Property* property : properties) {
            std::unique_ptr<bv::PropertyGroup> root = createCleanedProperty(*property);
            if (!root) {
                BV_LOG_ERROR("Failed to create cleaned property");
                return;
            }
            if (bv::PropertyGroup* existing = config.findGroup(root->getName()))
                existing->mergeWith(*root, bv::PropertyBase::MergeValues | bv::PropertyBase::MergeConfig |
                                               bv::PropertyBase::AddMissing);
            else
                config.addRootGroup(std::move(root));
        }
        bv::JsonDocument request = changeRequest(bv::actions::modelSession::SetProperties, viewer());
        request.add("Config", config);
        sendPropertyRequest(request, "ExternalServicesComponent::propertyGridValuesChanged");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::propertyGridValueChangedTemporarly(const bv::Property& property)
{
    try {
        std::unique_ptr<bv::PropertyGroup> root = createCleanedProperty(property);
        if (!root) {
            BV_LOG_ERROR("Failed to create cleaned property");
            return;
        }
        bv::PropertyGridCfg config;
        config.addRootGroup(std::move(root));
        bv::JsonDocument request = changeRequest(bv::actions::modelSession::PreviewProperties, viewer());
        request.add("Config", config);
        sendPropertyRequest(request, "ExternalServicesComponent::propertyGridValueChangedTemporarly");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::temporaryPropertyChangeCleared()
{
    try {
        sendPropertyRequest(changeRequest(bv::actions::modelSession::ClearPreview, viewer()),
                            "ExternalServicesComponent::temporaryPropertyChangeCleared");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
}

void ExternalServicesComponent::propertyGridValueDeleteRequested(const bv::Property& property)
{
    m_owner.lockPropertyGrid(true);
    try {
        bv::JsonDocument request;
        request.add(bv::keys::Action, bv::actions::modelSession::DeleteProperty)
            .add("Model.Entities.IDList", editedEntities(viewer()).ids)
            .add("Model.Entities.Name", property.getPropertyName());
        if (const bv::PropertyGroup* group = property.getParentGroup())
            request.add("groupName", group->getName());
        sendPropertyRequest(request, "ExternalServicesComponent::propertyGridValueDeleteRequested");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
    m_owner.lockPropertyGrid(false);
}
