/*
 * Adds two toolbar buttons that create and update Cartesian meshes, and answers a solver's request
 * to bring one mesh up to date. Creating only stores a new mesh entity and adds it to the model;
 * the meshing itself is left to CartesianMeshCreation. Both update paths read the mesh and the
 * units, then go through runMesh, whose mutex lets one run proceed at a time. The button's path
 * works on a detached thread and reports by messages, while the solver's path blocks its caller
 * until the run ends and returns the outcome as JSON.
 */
#include "OrthoGridService/Application/Application.h"

#include "BVCommunication/Actions/Mesh.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "OrthoGridService/Pipeline/CartesianMeshCreation.h"

#include <set>
#include <thread>

namespace bv::orthogrid {

namespace {

constexpr char page[] = "Mesh";
constexpr char group[] = "Cartesian Mesh";

// Guards the two values below, which getMaterialsFolder fills on demand and keeps between calls.
std::mutex materialsMutex;
std::string materialsFolderName;
UID materialsFolderID = invalidUID;

} // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application()
    : ApplicationBase(Name, Name, std::make_unique<AbstractUiNotifier>(), std::make_unique<AbstractModelNotifier>()),
      m_createButton(page, group, "Create Cartesian Mesh", "Default/AddAllObjects"),
      m_updateButton(page, group, "Update Cartesian Mesh", "Default/UpdateMesh")
{
    m_createButton.setButtonLockFlags(LockType::ModelWrite);
    m_updateButton.setButtonLockFlags(LockType::ModelWrite);
    connectToolBarButton(m_createButton.getFullPath(), [this] { createMesh(); });
    connectToolBarButton(m_updateButton.getFullPath(), [this] { updateMesh(); });
    m_actions.connectAction(actions::mesh::UpdateSingleMesh,
                            [this](JsonDocument& request) { return updateSingleMesh(request); });
}

Application::~Application() = default;

std::pair<std::string, UID> Application::getMaterialsFolder()
{
    const std::lock_guard lock(materialsMutex);
    // The lookup repeats on each call until it yields a valid ID; after that the cached pair is
    // returned without asking the model again. While no folder is found, the caller gets the name
    // with invalidUID.
    if (materialsFolderName.empty() || materialsFolderID == invalidUID) {
        materialsFolderName = "Materials";
        ModelServiceAPI::Entities answer;
        if (ModelServiceAPI::getEntityInformation(ModelServiceAPI::Names{"Materials"}, answer) && !answer.empty())
            materialsFolderID = answer.front().getEntityID();
    }
    return {materialsFolderName, materialsFolderID};
}

void Application::uiConnected(components::UiComponent* ui)
{
    enableMessageQueuing("UI", true);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, group);
    ui->addMenuButton(m_createButton);
    ui->addMenuButton(m_updateButton);
    // Comes after the buttons are added, because it sets the state of the update button by that
    // button's path.
    modelSelectionChanged();
    enableMessageQueuing("UI", false);
}

void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    // Any selection enables the button, even one without a mesh; updateMesh checks types and names
    // itself and tells the user when nothing fits.
    const bool any = !getSelectedEntities().empty();
    const components::UiComponent::Names names{m_updateButton.getFullPath()};
    ui->setControlsEnabledState(any ? names : components::UiComponent::Names{},
                                any ? components::UiComponent::Names{} : names);
}

// Throws when no UI is connected, unlike modelSelectionChanged, which then does nothing.
void Application::showMessage(const std::string& text) const
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        throw std::runtime_error("UI is not connected");
    ui->displayMessage(text);
}

void Application::createMesh()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const ModelServiceAPI::Names items = ModelServiceAPI::getListOfFolderItems("Meshes");
    const std::set<std::string> taken(items.begin(), items.end());
    std::string name;
    // Takes the lowest free number: with "Meshes/Cartesian 1" and "Meshes/Cartesian 3" taken, the
    // loop tries 1, then 2, and stops there. The empty name forces the first pass.
    for (int index = 1; name.empty() || taken.contains(name); ++index)
        name = "Meshes/Cartesian " + std::to_string(index);

    EntityMeshCartesian mesh(model->createEntityUID());
    mesh.setName(name);
    mesh.setTreeItemEditable(true);
    mesh.registerCallbacks(EntityCallbackBase::ownerCallbacks, Name);
    const auto [folder, folderID] = getMaterialsFolder();
    mesh.createProperties(folder, folderID);
    // Stored first, because the model receives only the entity's ID and storage version, not the
    // object.
    mesh.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({mesh.getEntityID()}, {mesh.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        "create cartesian mesh", true, true, true);
}

std::unique_ptr<EntityUnits> Application::readUnits() const
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(std::string("Units"), information))
        return nullptr;
    return EntityAPI::read<EntityUnits>(information);
}

std::string Application::runMesh(std::unique_ptr<EntityMeshCartesian> mesh, const EntityUnits& units)
{
    // Held for the whole run, so a second caller waits here instead of failing.
    const std::lock_guard lock(m_runMutex);
    CartesianMeshCreation creation;
    // Ownership leaves the unique_ptr here, so nothing in this method may touch or free the mesh
    // afterwards.
    return creation.updateMesh(this, mesh.release(), units);
}

void Application::updateMesh()
{
    const std::list<EntityInformation> selected = getSelectedEntityInfos();
    if (selected.empty())
        return showMessage("\nERROR: No solver item has been selected.\n");
    std::set<std::string> names;
    for (const EntityInformation& entity : selected) {
        const std::string& name = entity.getEntityName();
        if (entity.getEntityType() != "EntityMeshCartesian" || !name.starts_with("Meshes/"))
            continue;
        // Cuts the name after its first level below "Meshes/", whose seven characters the search
        // skips: "Meshes/A/B" gives "Meshes/A", and "Meshes/A" stays whole because find returns
        // npos. The set keeps one entry for names that become equal.
        names.insert(name.substr(0, name.find('/', 7)));
    }
    if (names.empty())
        return showMessage("\nERROR: No cartesian mesh item has been selected.\n");
    std::shared_ptr<EntityUnits> units = readUnits();
    if (!units)
        return showMessage("\nERROR: Units cannot be read.\n");

    ModelServiceAPI::Entities informations;
    ModelServiceAPI::getEntityInformation(ModelServiceAPI::Names(names.begin(), names.end()), informations);
    EntityAPI::prefetchEntities(informations);
    auto meshes = std::make_shared<std::map<std::string, std::unique_ptr<EntityMeshCartesian>>>();
    for (const EntityInformation& information : informations) {
        if (auto mesh = EntityAPI::read<EntityMeshCartesian>(information))
            (*meshes)[information.getEntityName()] = std::move(mesh);
    }
    // The thread outlives this call, so it captures copies and shared pointers, not references to
    // locals. Each mesh is moved out of the map when its turn comes.
    std::thread([this, units, meshes, informations] {
        for (const EntityInformation& information : informations) {
            auto found = meshes->find(information.getEntityName());
            if (found == meshes->end() || !found->second)
                continue;
            // Caught for each mesh, so that one failure does not keep the following meshes from
            // their run; an exception that left the thread's function would end the process.
            try {
                runMesh(std::move(found->second), *units);
            } catch (...) {
                // The run shows its own failures; this one escaped it, and the user must still hear of it.
                const std::string reason = describeCurrentException();
                BV_LOG_ERROR("The Cartesian mesh " << information.getEntityName()
                                                   << " could not be updated: " << reason);
                showMessage("\nERROR: Unable to update mesh: " + information.getEntityName() + " (" + reason + ")\n");
            }
        }
    }).detach();
}

std::string Application::updateSingleMesh(JsonDocument& request)
{
    const std::string name = json::getString(request, keys::mesh::Name, std::string());
    EntityInformation information;
    std::unique_ptr<EntityMeshCartesian> mesh;
    if (ModelServiceAPI::getEntityInformation(name, information))
        mesh = EntityAPI::read<EntityMeshCartesian>(information);
    // One check covers both an unknown name and an entity that could not be read as a Cartesian
    // mesh.
    if (!mesh) {
        const std::string text = "\nERROR: Unable to update mesh: " + name + "\n";
        showMessage(text);
        return ReturnMessage::failed(text).toJson();
    }
    const std::unique_ptr<EntityUnits> units = readUnits();
    if (!units) {
        const std::string text = "\nERROR: Units cannot be read.\n";
        showMessage(text);
        return ReturnMessage::failed(text).toJson();
    }
    // Solvers go on only with a mesh that is current, so a failed run is answered as such.
    const std::string error = runMesh(std::move(mesh), *units);
    // An empty text from the run means success; any other text is the reason and goes into the
    // answer.
    return error.empty() ? ReturnMessage::ok().toJson() : ReturnMessage::failed(error).toJson();
}

} // namespace bv::orthogrid
