/*
 * Carries one solver run from the model's entities to stored results. GetDPLauncher::run makes a
 * working folder, writes model.msh, gathers mesh items and materials, and refuses a run in which a
 * potential would be lost. It then has SolverElectrostatics write the problem, run GetDP and
 * convert the two result files. The helpers report trouble by an empty result or an exception, and
 * run turns both into the message it returns. The mesh step must come first, since the later ones
 * use the entity ID, name and mesh text it fills in.
 */
#include "GetdpRunnerService/Run/GetDPLauncher.h"

#include "BVCommunication/Actions/Common.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCore/Json/JsonDocument.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"
#include "BVScriptHostLink/Confinement/Sandbox.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "GetdpRunnerService/Application/Application.h"
#include "GetdpRunnerService/Mesh/MshConversion.h"
#include "GetdpRunnerService/Problem/SolverElectrostatics.h"
#include "GetdpRunnerService/Run/SolverProcessRunner.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace bv::getdp {

namespace {

constexpr char meshError[] = "ERROR: Unable to read the specified tetrahedral mesh (ensure to specify a valid mesh)";
constexpr char folderError[] = "ERROR: Unable to create temporary working directory (TMP environment variable needs "
                               "to be set)";
// The one value of "Problem type" that run accepts.
constexpr char problemType[] = "Electrostatics";

// The prefetch comes first because the read asks for the version of the prefetched entity.
template <typename Entity>
std::unique_ptr<Entity> readPrefetched(Application& application, UID id)
{
    application.prefetchDocumentsFromStorage(UIDList{id});
    return EntityAPI::read<Entity>(id, application.getPrefetchedEntityVersion(id));
}

} // namespace

void GetDPLauncher::writeInputFile(const std::filesystem::path& path, const std::string& content)
{
    // Written beside its final name, checked, and renamed, so that a full disk cannot leave half a file for GetDP.
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << content;
        // Closing flushes what is still buffered, so a write error may show up only here; testing
        // the stream before the close would miss it.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            throw std::runtime_error("ERROR: Unable to write the file " + path.string());
        }
    }
    // Both names lie in the same folder, so the rename moves no data and replaces a file already
    // at the path.
    std::filesystem::rename(partial, path);
}

std::filesystem::path GetDPLauncher::getTemporaryWorkingFolder(const std::string& namePart)
{
    std::filesystem::path parent;
    // TMP wins over TMPDIR, and a variable that is set but empty counts as not set. With neither,
    // parent stays empty.
    for (const char* variable : {"TMP", "TMPDIR"}) {
        if (std::string value = OperatingSystem::getEnvironmentVariableString(variable); !value.empty()) {
            parent = value;
            break;
        }
    }
    try {
        ScratchFolder folder(namePart, parent);
        // The folder has to outlive this local object, since run works in it and removes it later
        // through deleteWorkingFolder.
        folder.keep();
        return folder.getPath();
    } catch (const std::exception&) {
        // Any failure becomes an empty path, which run reports as folderError.
        return {};
    }
}

bool GetDPLauncher::deleteWorkingFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // What cannot be deleted is named on standard output and does not stop the others; remove_all follows no link,
    // so nothing outside the folder is touched.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code removal;
        std::filesystem::remove_all(entry->path(), removal);
        if (removal)
            std::cout << "ERROR: Unable to delete file: " << entry->path().string() << std::endl;
    }
    // remove takes away a directory only when it is empty, so an entry that could not be deleted
    // above makes the result false. A folder that did not exist gives false too, because nothing
    // was removed.
    return std::filesystem::remove(folder, error) && !error;
}

std::string GetDPLauncher::run(EntityBase& solver, std::string& output)
{
    output.clear();
    const std::filesystem::path folder = getTemporaryWorkingFolder(m_application.getFlavour().folderPrefix);
    if (folder.empty())
        return folderError;

    const auto* debug = solver.getProperties().getProperty<EntityPropertiesBoolean>("Debug");
    const bool keepFolder = debug && debug->getValue();
    // Once the folder exists, each return of run goes through here, so that the folder is either
    // deleted or named to the user. With "Debug" on, even a good run therefore returns a text that
    // is not empty.
    const auto finish = [&](std::string message) {
        if (keepFolder)
            return message +
                   "\n\nWARNING: The working folder has not been deleted for debugging purposes: " + folder.string();
        // The run's own error stays in front of the removal's.
        if (!deleteWorkingFolder(folder))
            message += (message.empty() ? "" : "\n") +
                       std::string("ERROR: Unable to remove the temporary working directory: ") + folder.string();
        return message;
    };

    UID meshDataID = 0;
    std::string meshDataName;
    std::string meshFile;
    std::map<UID, EntityInformation> items;
    ModelServiceAPI::PropertyMap itemProperties;
    std::map<std::string, EntityProperties> materials;
    try {
        // An empty path means the mesh could not be found or read. A mesh that cannot be converted
        // or written throws instead and keeps its own message.
        if (writeMeshFile(solver, folder, meshDataID, meshDataName, meshFile).empty())
            return finish(meshError);
        collectMeshItemInfo(meshDataID, items);
        // Needs the items collected just above; with an empty map, each shape with a potential
        // would count as lost, unless the mesh is imported.
        refusePotentialsLeftOutOfTheMesh(meshDataName, items);
        ModelServiceAPI::getEntityProperties(meshDataID, true, "Solver", itemProperties);
        collectMaterialProperties(materials);
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        // Some exceptions already carry the prefix, others such as "Model not connected" do not;
        // the test keeps it from appearing twice.
        return finish(text.starts_with("ERROR: ") ? text : "ERROR: " + text);
    }
    if (getProblemType(solver) != problemType)
        return finish("ERROR: Unknown problem type: " + getProblemType(solver));

    components::UiComponent* const ui = m_application.getUiComponent();
    if (ui)
        ui->setProgressInformation("Solver running: " + getProblemType(solver), true);
    std::string error;
    try {
        SolverElectrostatics problem;
        // readPhysicalNames has to see the mesh text before the next statement moves it into the
        // problem.
        problem.setData(&solver, meshDataName, items, itemProperties, readPhysicalNames(meshFile), materials);
        problem.meshFile = std::move(meshFile);
        problem.readProjectUnits();
        // The problem is composed in memory first, so an exception while composing leaves no
        // model.pro behind.
        std::ostringstream text;
        problem.writeProblemFile(text, m_application);
        writeInputFile(folder / "model.pro", text.str());

        try {
            output = problem.run(folder, ui);
        } catch (const ProgramStartFailure& failure) {
            // Thrown inside the outer try, so the handler below adds the prefix if the flavour's
            // text lacks it. The output stays empty in this case.
            throw std::runtime_error(m_application.getFlavour().startFailure + failure.getCommandLine());
        }
        // The exit code is tested before the files, because a failed run may still have left
        // result files, and these must not be converted.
        if (problem.exitCode != 0)
            error = "ERROR: GetDP failed with " + problem.endDescription + "; no results are stored";
        else if (!std::filesystem::exists(folder / "potential.pos") || !std::filesystem::exists(folder / "efield.pos"))
            error = "ERROR: GetDP wrote no results; no results are stored";
        else {
            if (ui)
                ui->setProgressInformation("Storing results", true);
            problem.convertResults(folder, m_application, solver);
        }
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        error = text.starts_with("ERROR: ") ? text : "ERROR: " + text;
    }
    // Reached after success and failure alike, since the handlers above swallow the exception into
    // error.
    if (ui)
        ui->closeProgressInformation();
    // The caller stores what has been collected with the model component, so after an error the
    // list is emptied to keep partial results out. A run without a model component was already
    // refused by refusePotentialsLeftOutOfTheMesh.
    if (!error.empty())
        m_application.getModelComponent()->clearNewEntityList();
    return finish(error);
}

void GetDPLauncher::refusePotentialsLeftOutOfTheMesh(const std::string& meshDataName,
                                                     const std::map<UID, EntityInformation>& items) const
{
    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    JsonDocument request;
    request.add(keys::Action, actions::modelSession::GetEntitiesForMeshing);
    std::string response;
    if (!model->sendMessage(false, request, response))
        throw std::runtime_error("The model does not answer which shapes are meshed");
    JsonDocument answer;
    answer.fromJson(response);
    const std::list<uint64_t> shapes = json::getUInt64List(answer, keys::model::IDList);
    // Shapes with a potential are split in two: those switched off for meshing, refused at once,
    // and the others, which are looked up among the mesh items.
    UIDList unmeshed, considered;
    for (const UID shape : shapes) {
        ModelServiceAPI::PropertyMap properties;
        ModelServiceAPI::getEntityProperties(shape, false, "", properties);
        const auto found = properties.find(shape);
        if (found == properties.end() || !found->second.getProperty<EntityPropertiesDouble>("Electrostatic Potential"))
            continue;
        // A shape without this property counts as considered for meshing.
        const auto* meshed = found->second.getProperty<EntityPropertiesBoolean>("Consider for meshing");
        (meshed && !meshed->getValue() ? unmeshed : considered).push_back(shape);
    }
    const auto names = [](const UIDList& ids) {
        ModelServiceAPI::Entities entities;
        if (!ids.empty())
            ModelServiceAPI::getEntityInformation(ids, entities);
        std::string text;
        for (const EntityInformation& entity : entities)
            text += (text.empty() ? "" : ", ") + entity.getEntityName();
        // If the model returns no names, the first ID stands in, so that the message still points
        // to a shape.
        return text.empty() && !ids.empty() ? std::to_string(ids.front()) : text;
    };
    if (!unmeshed.empty())
        throw std::runtime_error(
            "ERROR: The \"Electrostatic Potential\" of " + names(unmeshed) +
            " cannot act, because its \"Consider for meshing\" is off and the shape is left out of the mesh; no "
            "results are stored. Turn \"Consider for meshing\" on, or remove the potential.");

    // A shape that is meshed has an item named after it below the mesh data, or one for each of its pieces. An
    // imported mesh is made from a file, not from the shapes, and its items are named after the file's groups.
    ModelServiceAPI::PropertyMap meshProperties;
    // Drops the last part of the name, which writeMeshFile appended: "M/Mesh" becomes "M", the
    // entity whose properties tell an imported mesh.
    ModelServiceAPI::getEntityProperties(meshDataName.substr(0, meshDataName.rfind('/')), false, "", meshProperties);
    const bool imported =
        std::ranges::any_of(meshProperties, [](const auto& entry) { return entry.second.propertyExists("File name"); });
    // Stays empty for an imported mesh, so the search below finds nothing lost.
    ModelServiceAPI::Entities entities;
    if (!considered.empty() && !imported)
        ModelServiceAPI::getEntityInformation(considered, entities);
    std::string lost;
    for (const EntityInformation& entity : entities) {
        const std::string& name = entity.getEntityName();
        constexpr std::string_view geometry = "Geometry/";
        if (!name.starts_with(geometry))
            continue;
        // The slash that ends the prefix is kept: with the mesh data "M/Mesh", "Geometry/A/Box"
        // becomes "M/Mesh/A/Box".
        const std::string item = meshDataName + name.substr(geometry.size() - 1);
        // Pieces are matched with the slash included, so that "Box1" is not taken for a piece of
        // "Box".
        const bool meshed = std::ranges::any_of(items, [&](const auto& entry) {
            const std::string& itemName = entry.second.getEntityName();
            return itemName == item || itemName.starts_with(item + "/");
        });
        // Names are gathered over all shapes before throwing, so one message lists every lost
        // shape.
        if (!meshed)
            lost += (lost.empty() ? "" : ", ") + name;
    }
    if (!lost.empty())
        throw std::runtime_error("ERROR: The \"Electrostatic Potential\" of " + lost +
                                 " cannot act, because the shape lies wholly inside shapes of higher \"Mesh "
                                 "priority\" (its own plus its material's) and is not meshed; no results are stored. "
                                 "Raise its \"Mesh priority\" above theirs, or remove the potential.");
}

// The three references are filled as the steps succeed, so after an empty result some may be set
// and others not; run uses them only when a path comes back.
std::filesystem::path GetDPLauncher::writeMeshFile(EntityBase& solver, const std::filesystem::path& folder,
                                                   UID& meshDataID, std::string& meshDataName, std::string& meshFile)
{
    const auto* property = solver.getProperties().getProperty<EntityPropertiesEntityList>("Mesh");
    if (!property)
        return {};
    meshDataName = property->getValueName() + "/Mesh";
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(meshDataName, information))
        return {};
    meshDataID = information.getEntityID();
    const std::unique_ptr<EntityMeshTetData> data = readPrefetched<EntityMeshTetData>(m_application, meshDataID);
    if (!data)
        return {};
    // The mesh entity does not hold the Gmsh file itself but the ID of a binary entity that does,
    // hence the second read.
    const std::unique_ptr<EntityBinaryData> file =
        readPrefetched<EntityBinaryData>(m_application, data->getGmshDataStorageId());
    if (!file || file->getData().empty())
        return {};
    // The caller gets the same converted text that goes into model.msh, so the physical names read
    // from it agree with what GetDP sees.
    meshFile = convertToMsh22(std::string(file->getData().begin(), file->getData().end()));
    // The base name has to match model.pro and the "model" argument that SolverProcessRunner
    // passes.
    const std::filesystem::path path = folder / "model.msh";
    writeInputFile(path, meshFile);
    return path;
}

void GetDPLauncher::collectMeshItemInfo(UID meshDataID, std::map<UID, EntityInformation>& items)
{
    std::list<EntityInformation> children;
    ModelServiceAPI::getEntityChildInformation(meshDataID, children, true);
    for (const EntityInformation& child : children)
        items[child.getEntityID()] = child;
}

void GetDPLauncher::collectMaterialProperties(std::map<std::string, EntityProperties>& materials)
{
    // The materials are loaded before their properties are queried; without a model component this
    // step is skipped.
    if (components::ModelComponent* const model = m_application.getModelComponent())
        model->loadMaterialInformation();
    ModelServiceAPI::PropertyMap properties;
    ModelServiceAPI::getEntityProperties("Materials", true, "", properties);
    UIDList ids;
    for (const auto& entry : properties)
        ids.push_back(entry.first);
    // The properties are keyed by ID but wanted by name, so a second query supplies the names. If
    // two materials had the same name, the later one would replace the earlier.
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(ids, information);
    for (const EntityInformation& material : information)
        materials[material.getEntityName()] = properties[material.getEntityID()];
}

std::string GetDPLauncher::getProblemType(const EntityBase& solver)
{
    const auto* property = solver.getProperties().getProperty<EntityPropertiesSelection>("Problem type");
    // An empty text differs from problemType, so run refuses a solver without the property as an
    // unknown problem type.
    return property ? property->getValue() : std::string();
}

} // namespace bv::getdp
