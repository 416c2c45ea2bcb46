/*
 * Creates openEMS solvers and the ports and dumps below them. An entity is built by makeItem,
 * stored to the database, and then announced to the model by its identifier and storage version.
 * Ports and dumps need exactly one selected solver, whose name starts theirs. The waveguide port
 * takes another path: no entity is made here, but the UI is put into face selection with the
 * options for the port and the model service's identifier.
 */
#include "FdtdSolverService/Application/Application.h"

#include "BVCADEntities/Annotations/EntityFarfieldDump.h"
#include "BVCADEntities/Annotations/EntityFieldDump.h"
#include "BVCADEntities/Ports/EntityLumpedFDTDPort.h"
#include "BVCADEntities/Ports/EntityMicrostripPort.h"
#include "BVCADEntities/Ports/EntityWaveguidePort.h"
#include "BVCADEntities/Shapes/EntityBrep.h"
#include "BVCommunication/Actions/Picks.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Entity/EntityContainer.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Solvers/EntitySolverOpenEMS.h"
#include "BVModelEntities/TemplateDefaults/TemplateDefaultManager.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"

namespace bv::fdtd {

namespace {

// Gives callers a reference they need not check; a missing model ends the action with an
// exception.
components::ModelComponent& connectedModel(ApplicationBase& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    return *model;
}

// The entity gets a fresh identifier but is not stored yet, so the caller can still set its
// properties or parts. The caller owns the object.
template <typename Entity>
std::unique_ptr<Entity> makeItem(components::ModelComponent& model, const std::string& name, bool editable,
                                 const std::string& serviceName)
{
    auto entity = std::make_unique<Entity>(model.createEntityUID(), nullptr, nullptr, nullptr);
    entity->setName(name);
    entity->setTreeItemEditable(editable);
    entity->registerCallbacks(EntityCallbackBase::ownerCallbacks, serviceName);
    return entity;
}

} // namespace

void Application::createSolver()
{
    components::ModelComponent& model = connectedModel(*this);
    const std::string name = firstFreeName("Solvers/OpenEMS", ModelServiceAPI::getListOfFolderItems("Solvers", false));
    // These start empty and zero and are filled by reference; they become the mesh preset in the
    // solver's properties.
    std::string meshFolder, meshName;
    UID meshFolderID = 0, meshID = 0;
    ModelServiceAPI::getAvailableMeshes(meshFolder, meshFolderID, meshName, meshID);

    const auto solver = makeItem<EntitySolverOpenEMS>(model, name, true, getServiceName());
    solver->createProperties(meshFolder, meshFolderID, meshName, meshID);
    solver->storeToDataBase();
    // Read after storeToDataBase, so that the version is the stored one. The two lists run in
    // parallel, solver first and then its folders.
    UIDList ids{solver->getEntityID()}, versions{solver->getEntityStorageVersion()};
    // addSolverItem builds its paths from the same folder names, so a change here must be made
    // there too.
    for (const char* folder : {"/Ports", "/Field Dumps", "/Farfield Dumps"}) {
        const auto container = makeItem<EntityContainer>(model, name + folder, false, getServiceName());
        container->setVisibleTreeItemIcon("Default/SettingsVisible");
        container->setHiddenTreeItemIcon("Default/SettingsHidden");
        container->storeToDataBase();
        ids.push_back(container->getEntityID());
        versions.push_back(container->getEntityStorageVersion());
    }
    // The solver and its three folders go in with one call, so they form one change of the model.
    ModelServiceAPI::addEntitiesToModel(ids, versions, std::list<bool>(ids.size(), false), {}, {}, {}, "create solver",
                                        true, true, true);
}

// The folder is where taken names are looked up; the prefix repeats it and adds the start of the
// item's name. For "Solvers/OpenEMS1", "/Field Dumps" and "/Field Dumps/field dump ", the first
// item becomes "Solvers/OpenEMS1/Field Dumps/field dump 1". With no solver or several selected,
// nothing happens.
template <typename Entity>
void Application::addSolverItem(const std::string& folder, const std::string& prefix)
{
    const std::vector<std::string> solvers = getSelectedSolvers();
    if (solvers.size() != 1)
        return;
    components::ModelComponent& model = connectedModel(*this);
    const std::string& solver = solvers.front();
    const std::string name =
        firstFreeName(solver + prefix, ModelServiceAPI::getListOfFolderItems(solver + folder, false));
    const auto item = makeItem<Entity>(model, name, true, getServiceName());
    UIDList dataIDs, dataVersions, dataParents;
    // Decided at compile time, so an entity that is not an EntityGeometry needs neither
    // getBrepEntity nor getFacets.
    if constexpr (std::is_base_of_v<EntityGeometry, Entity>) {
        // A port's shape is made by the model service from its range; it starts as an empty one.
        item->getBrepEntity()->setEntityID(model.createEntityUID());
        item->getFacets()->setEntityID(model.createEntityUID());
        item->storeToDataBase();
        for (const EntityBase* part :
             {static_cast<EntityBase*>(item->getBrepEntity()), static_cast<EntityBase*>(item->getFacets())}) {
            // The three lists match by position, and the port is the parent of both its parts. For
            // an item without parts they stay empty.
            dataIDs.push_back(part->getEntityID());
            dataVersions.push_back(part->getEntityStorageVersion());
            dataParents.push_back(item->getEntityID());
        }
    } else {
        item->storeToDataBase();
    }
    ModelServiceAPI::addEntitiesToModel({item->getEntityID()}, {item->getEntityStorageVersion()}, {false}, dataIDs,
                                        dataVersions, dataParents, "create solver", true, true, true);
    // The new item lies below its solver, so with it selected getSelectedSolvers still finds that
    // solver and another item can follow at once.
    if (components::UiComponent* ui = getUiComponent())
        ui->selectEntity(ModelServiceAPI::getCurrentVisualizationModelID(), name);
}

void Application::addLumpedPort()
{
    addSolverItem<EntityLumpedFDTDPort>("/Ports", "/Ports/");
}

void Application::addMicrostripPort()
{
    addSolverItem<EntityMicrostripPort>("/Ports", "/Ports/");
}

void Application::addFieldDump()
{
    addSolverItem<EntityFieldDump>("/Field Dumps", "/Field Dumps/field dump ");
}

void Application::addFarfieldDump()
{
    addSolverItem<EntityFarfieldDump>("/Farfield Dumps", "/Farfield Dumps/farfield dump ");
}

// Ends without a message unless exactly one solver is selected and both the model service and the
// UI are connected.
void Application::addWaveguidePort()
{
    const std::vector<std::string> solvers = getSelectedSolvers();
    if (solvers.size() != 1)
        return;
    const TemplateDefaultManager& defaults = TemplateDefaultManager::getTemplateDefaultManager();
    // The indexes 0, 1 and 2 read the red, green and blue parts of the port colour. The base name
    // ends in "/Ports/" without a number, as no free name is picked here.
    const std::map<std::string, std::string> options{
        {keys::picks::RedOption, std::to_string(defaults.getDefaultColor("PHREEC", "Port color", 0, 255))},
        {keys::picks::GreenOption, std::to_string(defaults.getDefaultColor("PHREEC", "Port color", 1, 171))},
        {keys::picks::BlueOption, std::to_string(defaults.getDefaultColor("PHREEC", "Port color", 2, 0))},
        {keys::picks::BaseNameOption, solvers.front() + "/Ports/"},
        {keys::picks::DescriptionOption, "create waveguide port"},
        {keys::picks::EntityTypeOption, EntityWaveguidePort::className()},
    };
    const ServiceBase* const modelService = getConnectedServiceByName(serviceNames::Model);
    components::UiComponent* const ui = getUiComponent();
    if (!modelService || !ui)
        return;
    const UID view = ModelServiceAPI::getCurrentVisualizationModelID();
    // Moves the selection away from the solver, whose name has to be in the options by now.
    ui->selectEntity(view, "Geometry");
    ui->enterEntitySelectionMode(view, components::UiComponent::entitySelectionType::FACE, true, "",
                                 components::UiComponent::entitySelectionAction::PORT, "create a new waveguide port",
                                 options, modelService->getServiceID());
}

} // namespace bv::fdtd
