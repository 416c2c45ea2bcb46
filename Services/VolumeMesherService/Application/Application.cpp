/*
 * Answers the toolbar buttons and actions for tetrahedral meshes by checking selection and names,
 * then handing the work to short-lived pipeline objects. Creating a mesh only stores an entity,
 * while updating, importing and exporting drive gmsh and take m_runMutex first. Button updates and
 * imports run on detached threads that own their data; solver requests and exports run on the
 * calling thread. Export and import come in two halves: the button opens a file dialog, and a
 * named action carries on with the chosen file.
 */
#include "VolumeMesherService/Application/Application.h"

#include "BVCommunication/Actions/Mesh.h"
#include "BVCommunication/Actions/Ui.h"
#include "BVCore/Guards/CatchAll.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Service/ReturnMessage.h"
#include "BVCore/Text/String.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/GridFS/DocumentAPI.h"
#include "BVDataStorage/GridFS/GridFSFileInfo.h"
#include "BVDataStorage/GridFS/Uploads.h"
#include "BVGui/Controls/ToolBarButtonCfg.h"
#include "BVGuiAPI/Requests/Frontend.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTet.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "VolumeMesherService/Files/MeshFiles.h"
#include "VolumeMesherService/Gmsh/MeshingProcess.h"
#include "VolumeMesherService/Pipeline/GmshMeshCreation.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <thread>

namespace bv::tetMesher {

namespace {

constexpr char page[] = "Mesh";
constexpr char meshGroup[] = "Tet Mesh";
constexpr char filesGroup[] = "Import / Export";
constexpr char meshesFolder[] = "Meshes/";
constexpr char meshClass[] = "EntityMeshTet";

// A key joins page, group and button name with colons, as in "Mesh:Tet Mesh:Create Tet Mesh". The
// names must equal those given to the buttons in uiConnected, or handlers and enabling would
// address a control that does not exist.
const std::string createButton = std::string(page) + ":" + meshGroup + ":Create Tet Mesh";
const std::string updateButton = std::string(page) + ":" + meshGroup + ":Update Tet Mesh";
const std::string importButton = std::string(page) + ":" + filesGroup + ":Import Tet Mesh";
const std::string exportButton = std::string(page) + ":" + filesGroup + ":Export Tet Mesh";

} // namespace

Application& Application::instance()
{
    static Application application;
    return application;
}

Application::Application()
    : ApplicationBase(Name, Name, std::make_unique<AbstractUiNotifier>(), std::make_unique<AbstractModelNotifier>())
{
    // Wraps a member that returns nothing into an action that answers ok. A handler that reports
    // through showError still answers ok, so such a failure is seen only in the displayed message.
    const auto connect = [this](const char* action, void (Application::*member)(JsonDocument&)) {
        m_actions.connectAction(action, [this, member](JsonDocument& request) {
            (this->*member)(request);
            return ReturnMessage::ok().toJson();
        });
    };
    connect("exportMeshFile", &Application::exportMeshFile);
    connect("importMeshFile", &Application::importMeshFile);
    m_actions.connectAction(actions::mesh::UpdateSingleMesh, [this](JsonDocument& request) {
        // A solver waits for this answer before it reads the mesh, so a mesh that is not current fails it.
        const std::string name = json::getString(request, keys::mesh::Name, std::string());
        if (const std::optional<std::string> error = updateMeshByName(name))
            return ReturnMessage::failed(*error).toJson();
        return ReturnMessage::ok().toJson();
    });
    connectToolBarButton(createButton, [this] { createMesh(); });
    connectToolBarButton(updateButton, [this] { updateMesh(); });
    connectToolBarButton(importButton, [this] { importMesh(); });
    connectToolBarButton(exportButton, [this] { exportMesh(); });
}

Application::~Application() = default;

// Throws instead of returning null, so callers can use the reference directly. Code that may run
// without a UI asks getUiComponent and tests the result.
components::UiComponent& Application::requireUi() const
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        throw std::runtime_error("UI is not connected");
    return *ui;
}

void Application::showError(const std::string& text) const
{
    requireUi().displayMessage(text);
}

void Application::uiConnected(components::UiComponent* ui)
{
    enableMessageQueuing(serviceNames::Ui, true);
    ui->addMenuPage(page);
    ui->addMenuGroup(page, meshGroup);
    ui->addMenuGroup(page, filesGroup);
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {meshGroup, "Create Tet Mesh", "AddTetMesh"},
        {meshGroup, "Update Tet Mesh", "UpdateTetMesh"},
        {filesGroup, "Import Tet Mesh", "ImportTetMesh"},
        {filesGroup, "Export Tet Mesh", "ExportTetMesh"}};
    for (const auto& [group, name, icon] : buttons) {
        ToolBarButtonCfg button(page, group, name, std::string("Default/") + icon);
        button.setButtonLockFlags(LockType::ModelWrite);
        ui->addMenuButton(button);
    }
    // Runs once the buttons exist, to give Update and Export the state that fits the present
    // selection.
    modelSelectionChanged();
    enableMessageQueuing(serviceNames::Ui, false);
}

// Create and Import need no selection and are left alone. Whether the selection really holds a tet
// mesh is checked when the button is pressed.
void Application::modelSelectionChanged()
{
    components::UiComponent* const ui = getUiComponent();
    if (!ui)
        return;
    const std::list<std::string> dependent{updateButton, exportButton};
    ui->setControlsEnabled(dependent, !getSelectedEntities().empty());
}

// Expects a name that starts with "Meshes/" and cuts it at the next slash. For "Meshes/Tet 1/Mesh"
// the search starts at 7, finds the slash at 12 and yields "Meshes/Tet 1"; a name without a
// further slash comes back unchanged.
std::string Application::reduceToMeshName(const std::string& entityName)
{
    const size_t prefix = std::char_traits<char>::length(meshesFolder);
    const size_t slash = entityName.find('/', prefix);
    return slash == std::string::npos ? entityName : entityName.substr(0, slash);
}

// Counts up from 1 and so fills gaps: with "Meshes/Tet 1" and "Meshes/Tet 3" taken the result is
// "Meshes/Tet 2". The list must hold full names including the folder, since they are compared as
// they stand.
std::string Application::chooseNewMeshName(const std::list<std::string>& existing)
{
    const std::set<std::string> taken(existing.begin(), existing.end());
    for (int i = 1;; ++i) {
        std::string name = std::string(meshesFolder) + "Tet " + std::to_string(i);
        if (!taken.contains(name))
            return name;
    }
}

// With "Meshes/Gear" taken the next import of that name becomes "Meshes/Gear 1", then "Meshes/Gear
// 2", so an import does not take the name of an existing mesh.
std::string Application::chooseImportName(const std::string& baseName, const std::list<std::string>& existing)
{
    const std::set<std::string> taken(existing.begin(), existing.end());
    if (!taken.contains(baseName))
        return baseName;
    for (int i = 1;; ++i) {
        std::string name = baseName + " " + std::to_string(i);
        if (!taken.contains(name))
            return name;
    }
}

// Only stores the entity and adds it to the model. gmsh is not involved, so the run lock is not
// needed.
void Application::createMesh()
{
    components::ModelComponent* const model = getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    const std::string name = chooseNewMeshName(ModelServiceAPI::getListOfFolderItems("Meshes", false));

    EntityMeshTet mesh(model->createEntityUID(), nullptr, nullptr, nullptr);
    mesh.setName(name);
    mesh.setTreeItemEditable(true);
    mesh.registerCallbacks(EntityCallbackBase::ownerCallbacks, getServiceName());
    if (m_materialsFolder.empty()) {
        EntityInformation materials;
        // Without a folder of that name no ID is valid, and the next creation asks again.
        if (ModelServiceAPI::getEntityInformation("Materials", materials)) {
            m_materialsFolder = "Materials";
            m_materialsFolderID = materials.getEntityID();
        }
    }
    mesh.createProperties("Materials", m_materialsFolderID);
    mesh.storeToDataBase();
    ModelServiceAPI::addEntitiesToModel({mesh.getEntityID()}, {mesh.getEntityStorageVersion()}, {false}, {}, {}, {},
                                        "create tet mesh", true, true, true);
}

void Application::updateMesh()
{
    if (getSelectedEntities().empty())
        return showError("\nERROR: No solver item has been selected.\n");
    if (!getModelComponent())
        throw std::runtime_error("Model is not connected");

    std::list<EntityInformation> selected;
    ModelServiceAPI::getEntityInformation(getSelectedEntities(), selected);
    // A set, so that selected items that reduce to one mesh start a single run for it.
    std::set<std::string> names;
    for (const EntityInformation& information : selected) {
        if (information.getEntityType() == meshClass && information.getEntityName().starts_with(meshesFolder))
            names.insert(reduceToMeshName(information.getEntityName()));
    }
    if (names.empty())
        return showError("\nERROR: No tet mesh item has been selected.\n");

    std::list<EntityInformation> meshes;
    ModelServiceAPI::getEntityInformation(std::list<std::string>(names.begin(), names.end()), meshes);
    prefetchDocumentsFromStorage(meshes);
    std::map<std::string, std::shared_ptr<EntityMeshTet>> entities;
    for (const EntityInformation& information : meshes) {
        // A mesh that cannot be read gets no entry here, and the worker skips names without one.
        if (std::unique_ptr<EntityMeshTet> mesh = EntityAPI::read<EntityMeshTet>(information))
            entities[information.getEntityName()] = std::move(mesh);
    }
    // Both containers are moved into the thread, which outlives this call and must not refer to
    // its locals.
    std::thread(&Application::updateMeshesThread, this, std::move(meshes), std::move(entities)).detach();
}

void Application::preShutdown()
{
    // Called without m_runMutex: the run to be cancelled holds that lock, and waiting for it would
    // mean waiting for the run to finish.
    gmsh::cancelRuns();
}

void Application::updateMeshesThread(std::list<EntityInformation> meshes,
                                     std::map<std::string, std::shared_ptr<EntityMeshTet>> entities)
{
    for (const EntityInformation& information : meshes) {
        const auto found = entities.find(information.getEntityName());
        if (found == entities.end())
            continue;
        try {
            // Taken anew for each mesh, so that a solver request or an export can get its turn
            // between two meshes of a long list.
            const std::lock_guard lock(m_runMutex);
            GmshMeshCreation(this).updateMesh(found->second.get());
        } catch (...) {
            // The thread ends here, and nothing but the client hears of it.
            const std::string reason = describeCurrentException();
            std::cerr << "The mesh " << information.getEntityName() << " could not be updated: " << reason << std::endl;
            // Tested rather than demanded through requireUi, because an exception thrown here
            // would leave the thread function and terminate the process.
            if (components::UiComponent* ui = getUiComponent())
                ui->displayMessage("\nERROR: Unable to update mesh: " + information.getEntityName() + " (" + reason +
                                   ")\n");
        }
    }
}

// Looks the mesh up in the model and reads the version listed there. An unknown name and an
// unreadable entity are treated alike: the text is shown to the user and also returned. An empty
// result means success to the action that calls this.
std::optional<std::string> Application::updateMeshByName(const std::string& name)
{
    EntityInformation information;
    std::unique_ptr<EntityMeshTet> mesh;
    if (ModelServiceAPI::getEntityInformation(name, information))
        mesh = EntityAPI::read<EntityMeshTet>(information.getEntityID(), information.getEntityVersion());
    if (!mesh) {
        const std::string text = "\nERROR: Unable to update mesh: " + name + "\n";
        showError(text);
        return text;
    }
    const std::lock_guard lock(m_runMutex);
    return GmshMeshCreation(this).updateMesh(mesh.get());
}

// Empty both when no tet mesh is selected and when the selection covers more than one, so callers
// test a single condition. Several items may be selected if they reduce to the same name.
std::string Application::getSelectedMeshName() const
{
    std::string candidate;
    for (const EntityInformation& information : getSelectedEntityInfos()) {
        if (information.getEntityType() != meshClass || !information.getEntityName().starts_with(meshesFolder))
            continue;
        const std::string name = reduceToMeshName(information.getEntityName());
        if (candidate.empty())
            candidate = name;
        else if (candidate != name)
            return {};
    }
    return candidate;
}

void Application::exportMesh()
{
    if (getSelectedMeshName().empty())
        return showError("\nERROR: You need to select a single mesh to export.\n");
    requireUi();
    // The first argument names the action that carries on with the chosen file; it must match the
    // name connected in the constructor.
    Frontend::requestFileForWriting("exportMeshFile", "Export Mesh File", getExportFileFilter());
}

// The selection is read again here, as the request is used only for the file name. A selection
// changed while the dialog was open therefore decides which mesh is written.
void Application::exportMeshFile(JsonDocument& request)
{
    const std::string fileName = json::getString(request, keys::ui::FileName, std::string());
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return showError("\nERROR: The export file type has not been specified. Please make sure to specify a valid "
                         "file extension.\n");
    }
    // Keeps the dot and only the last part: "part.v2.msh" gives ".msh".
    const std::string extension = fileName.substr(dot);

    // 0 stands for no stored mesh, either because the selection is not a single mesh or because
    // the model knows no "/Mesh" below it; the load is then not tried.
    UID dataID = 0;
    if (const std::string mesh = getSelectedMeshName(); !mesh.empty()) {
        EntityInformation data;
        if (ModelServiceAPI::getEntityInformation(mesh + "/Mesh", data))
            dataID = data.getEntityID();
    }
    const std::lock_guard lock(m_runMutex);
    GmshMeshFileExport exporter(this);
    bool loaded = false;
    try {
        loaded = dataID != 0 && exporter.loadStoredMesh(dataID);
    } catch (const std::exception& failure) {
        exporter.close();
        return showError(std::string("\nERROR: The stored mesh cannot be read: ") + failure.what() + "\n");
    }
    if (!loaded)
        return showError("\nERROR: Unable to load the data of the selected mesh.\n");
    std::optional<std::pair<std::string, uint64_t>> content;
    try {
        content = exporter.writeMeshFile(extension);
    } catch (const std::exception& failure) {
        exporter.close();
        return showError("\nERROR: The mesh cannot be written as " + extension + ": " + failure.what() + "\n");
    }
    exporter.close();
    // A file that cannot be read back is no export: nothing is sent that would overwrite the user's file.
    if (!content)
        return showError("\nERROR: The exported mesh file cannot be read.\n");
    Frontend::writeDataToFile("Mesh Export", fileName, content->first, content->second);
}

void Application::importMesh()
{
    requireUi();
    Frontend::requestFileForReading("importMeshFile", "Import Mesh File", getImportFileFilter(), true, false);
}

// The action is answered once the thread has started, so its ok says nothing about the result of
// the import itself.
void Application::importMeshFile(JsonDocument& request)
{
    const std::string fileName = json::getString(request, keys::ui::FileName, std::string());
    const GridFSFileInfo upload(json::getObject(request, keys::ui::FileContent));
    // Checked before the upload is taken, so that a file named from another collection is refused
    // without being fetched.
    if (upload.getCollectionName() != DataBase::instance().getCollectionName())
        return showError("\nERROR: The uploaded mesh file does not lie in the store of this project.\n");
    std::string content;
    try {
        content = uploads::takeUpload(upload);
    } catch (const std::runtime_error& refusal) {
        return requireUi().displayErrorPrompt(std::string("ERROR: Importing mesh failed: ") + refusal.what(), "");
    }

    if (!getModelComponent())
        throw std::runtime_error("Model not connected");
    const std::string name = chooseImportName(std::string(meshesFolder) + getFileStem(fileName),
                                              ModelServiceAPI::getListOfFolderItems("Meshes", false));
    // Names and content are captured by value, the content by move to spare a copy, since this
    // call has returned by the time a waiting import gets the lock.
    std::thread([this, name, fileName, content = std::move(content)] {
        try {
            const std::lock_guard lock(m_runMutex);
            GmshMeshImport(this).importMesh(name, fileName, content);
        } catch (...) {
            std::cerr << "The mesh " << fileName << " could not be imported: " << describeCurrentException()
                      << std::endl;
        }
    }).detach();
}

} // namespace bv::tetMesher
