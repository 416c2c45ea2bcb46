#include "GetdpRunnerService/Run/GetDPLauncher.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/TetMeshes/EntityMeshTetData.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVServiceFoundation/Ui/UiComponent.h"
#include "BVSystem/Files/ScratchFolder.h"
#include "BVSystem/Machine/OperatingSystem.h"
#include "BVSystem/Processes/DynamicLibrary.h"
#include "GetdpRunnerService/Application/Application.h"
#include "GetdpRunnerService/Mesh/MshConversion.h"
#include "GetdpRunnerService/Problem/SolverElectrostatics.h"
#include "GetdpRunnerService/Results/LegacyVtkCopy.h"
#include "GetdpRunnerService/Results/PosTable.h"
#include "GetdpRunnerService/Run/SolverProcess.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

namespace bv::getdp {

namespace {

constexpr char meshError[] = "ERROR: Unable to read the specified tetrahedral mesh (ensure to specify a valid mesh)";
constexpr char folderError[] = "ERROR: Unable to create temporary working directory (TMP environment variable needs "
                               "to be set)";
constexpr char problemType[] = "Electrostatics";

std::filesystem::path temporaryParent()
{
    for (const char* variable : {"TMP", "TMPDIR"}) {
        if (std::string value = OperatingSystem::getEnvironmentVariableString(variable); !value.empty())
            return value;
    }
    return {};
}

/// Written beside its final name, checked, and renamed, so that a full disk cannot leave half a file for GetDP.
void writeFile(const std::filesystem::path& path, const std::string& content)
{
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << content;
        file.close();
        if (!file)
            throw std::runtime_error("ERROR: Unable to write the file " + path.string());
    }
    std::filesystem::rename(partial, path);
}

template <typename Entity>
std::unique_ptr<Entity> readPrefetched(Application& application, UID id)
{
    application.prefetchDocumentsFromStorage(UIDList{id});
    return EntityAPI::read<Entity>(id, application.getPrefetchedEntityVersion(id));
}

std::string getProblemType(const EntityBase& solver)
{
    const auto* property = solver.getProperties().getProperty<EntityPropertiesSelection>("Problem type");
    return property ? property->getValue() : std::string();
}

std::unique_ptr<EntityBinaryData> binary(components::ModelComponent& model, const void* bytes, size_t size)
{
    auto entity = std::make_unique<EntityBinaryData>(model.createEntityUID(), nullptr, nullptr, nullptr);
    entity->setData(static_cast<const char*>(bytes), size);
    entity->storeToDataBase();
    return entity;
}

std::vector<float> toFloats(const std::vector<std::string>& texts)
{
    std::vector<float> values;
    values.reserve(texts.size());
    for (const std::string& text : texts) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        values.push_back(static_cast<float>(value));
    }
    return values;
}

/// The folder that this service's library was loaded from, where a deployment may place its own GetDP.
std::filesystem::path deploymentFolder()
{
    static const char marker = 0;
    return DynamicLibrary::getFileContaining(&marker).parent_path();
}

} // namespace

std::string GetDPLauncher::run(EntityBase& solver, std::string& output)
{
    output.clear();
    const SolverFlavour& flavour = m_application.getFlavour();
    std::optional<ScratchFolder> folder;
    try {
        folder.emplace(flavour.folderPrefix, temporaryParent());
    } catch (const std::exception&) {
        return folderError;
    }
    const std::filesystem::path path = folder->getPath();

    std::string message;
    const auto* debug = solver.getProperties().getProperty<EntityPropertiesBoolean>("Debug");
    if (debug && debug->getValue()) {
        folder->keep();
        message = "\n\nWARNING: The working folder has not been deleted for debugging purposes: " + path.string();
    }
    const auto finish = [&](std::string error) {
        if (folder && !(debug && debug->getValue())) {
            std::error_code removal;
            // remove_all does not follow links, so nothing outside the folder is touched.
            std::filesystem::remove_all(path, removal);
            folder->keep();
            if (removal)
                error += (error.empty() ? "" : "\n") +
                         std::string("ERROR: Unable to remove the temporary working directory: ") + path.string();
        }
        return error + message;
    };

    UID meshDataID = 0;
    std::string meshDataName;
    std::string meshFile;
    try {
        meshFile = readMeshFile(solver, meshDataID, meshDataName);
    } catch (const std::exception& failure) {
        return finish(std::string("ERROR: ") + failure.what());
    }
    if (meshFile.empty())
        return finish(meshError);
    if (getProblemType(solver) != problemType)
        return finish("ERROR: Unknown problem type: " + getProblemType(solver));

    components::UiComponent* const ui = m_application.getUiComponent();
    if (ui)
        ui->setProgressInformation("Solver running: " + getProblemType(solver), true);
    std::string error;
    try {
        writeFile(path / "model.msh", meshFile);
        const SolverElectrostatics problem = describeProblem(solver, meshDataID, meshDataName, meshFile);
        std::ostringstream text;
        problem.writeProblemFile(text);
        writeFile(path / "model.pro", text.str());

        const SolverOutcome outcome = SolverProcessRunner(findGetdp(deploymentFolder()), path, "EleSta_v", "Map", ui);
        output = outcome.output;
        if (!outcome.started)
            error = flavour.startFailure + outcome.commandLine;
        else if (outcome.exitCode != 0)
            error =
                "ERROR: GetDP failed with exit code " + std::to_string(outcome.exitCode) + "; no results are stored";
        else if (!std::filesystem::exists(path / "potential.pos") || !std::filesystem::exists(path / "efield.pos"))
            error = "ERROR: GetDP wrote no results; no results are stored";
        else {
            if (ui)
                ui->setProgressInformation("Storing results", true);
            convertResults(path, solver, problem, getLengthScale(), debug && debug->getValue());
        }
    } catch (const std::exception& failure) {
        const std::string text = failure.what();
        error = text.starts_with("ERROR: ") ? text : "ERROR: " + text;
    }
    if (ui)
        ui->closeProgressInformation();
    if (!error.empty())
        m_application.getModelComponent()->clearNewEntityList();
    return finish(error);
}

std::string GetDPLauncher::readMeshFile(EntityBase& solver, UID& meshDataID, std::string& meshDataName)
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
    const std::unique_ptr<EntityBinaryData> file =
        readPrefetched<EntityBinaryData>(m_application, data->getGmshDataStorageId());
    if (!file || file->getData().empty())
        return {};
    return convertToMsh22(std::string(file->getData().begin(), file->getData().end()));
}

SolverElectrostatics GetDPLauncher::describeProblem(EntityBase& solver, UID meshDataID, const std::string& meshDataName,
                                                    const std::string& meshFile)
{
    SolverElectrostatics problem;
    problem.meshDataName = meshDataName;
    problem.physicalNames = readPhysicalNames(meshFile);
    if (const auto* boundary = solver.getProperties().getProperty<EntityPropertiesDouble>("Boundary potential"))
        problem.boundaryPotential = boundary->getValue();

    std::list<EntityInformation> children;
    ModelServiceAPI::getEntityChildInformation(meshDataID, children, true);
    std::map<UID, EntityInformation> items;
    for (const EntityInformation& child : children)
        items[child.getEntityID()] = child;
    ModelServiceAPI::PropertyMap itemProperties;
    ModelServiceAPI::getEntityProperties(meshDataID, true, "Solver", itemProperties);

    components::ModelComponent* const model = m_application.getModelComponent();
    model->loadMaterialInformation();
    for (const auto& [id, properties] : itemProperties) {
        const auto found = items.find(id);
        if (found == items.end())
            continue;
        const std::string& name = found->second.getEntityName();
        if (found->second.getEntityType() == "EntityMeshTetItem") {
            if (const auto* material = properties.getProperty<EntityPropertiesEntityList>("Material"))
                problem.materialItems[model->getCurrentMaterialName(material)].push_back(name);
        }
        if (const auto* potential = properties.getProperty<EntityPropertiesDouble>("Electrostatic Potential"))
            problem.itemPotentials[name] = potential->getValue();
    }

    ModelServiceAPI::PropertyMap materialProperties;
    ModelServiceAPI::getEntityProperties("Materials", true, "", materialProperties);
    UIDList ids;
    for (const auto& entry : materialProperties)
        ids.push_back(entry.first);
    std::list<EntityInformation> materials;
    ModelServiceAPI::getEntityInformation(ids, materials);
    for (const EntityInformation& material : materials) {
        const EntityProperties& properties = materialProperties[material.getEntityID()];
        const auto* type = properties.getProperty<EntityPropertiesSelection>("Material type");
        if (type && type->getValue() == "PEC")
            problem.pecMaterials.insert(material.getEntityName());
        if (const auto* epsr = properties.getProperty<EntityPropertiesDouble>("Permittivity (relative)"))
            problem.permittivities[material.getEntityName()] = epsr->getValue();
    }
    return problem;
}

double GetDPLauncher::getLengthScale() const
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(std::string("Units"), information))
        throw std::runtime_error("Unable to read units");
    const std::unique_ptr<EntityUnits> units = EntityAPI::read<EntityUnits>(information);
    if (!units)
        throw std::runtime_error("Unable to read units");
    return units->getScaleToSIDimension();
}

GetDPLauncher::StoredMesh GetDPLauncher::storeResultMesh(const PosTable& table, int nodesPerCell, const EntityBase& solver)
{
    components::ModelComponent& model = *m_application.getModelComponent();
    const size_t nodes = table.nodes.size();
    std::vector<double> x(nodes), y(nodes), z(nodes);
    for (size_t n = 0; n < nodes; ++n) {
        std::istringstream coordinates(table.nodes[n]);
        coordinates >> x[n] >> y[n] >> z[n];
    }
    const int32_t cellType = nodesPerCell == 4 ? 10 : 5;
    std::vector<int32_t> cells;
    cells.reserve(table.cells.size() * (nodesPerCell + 2));
    for (const std::vector<uint32_t>& cell : table.cells) {
        cells.push_back(nodesPerCell);
        for (const uint32_t node : cell)
            cells.push_back(static_cast<int32_t>(node));
        cells.push_back(cellType);
    }
    std::unique_ptr<EntityBinaryData> parts[] = {binary(model, x.data(), 8 * nodes), binary(model, y.data(), 8 * nodes),
                                                 binary(model, z.data(), 8 * nodes),
                                                 binary(model, cells.data(), 4 * cells.size())};
    EntityResultUnstructuredMesh mesh(model.createEntityUID(), nullptr, nullptr, nullptr);
    std::pair<UID, UID> partVersions[4];
    for (int p = 0; p < 4; ++p)
        partVersions[p] = {parts[p]->getEntityID(), parts[p]->getEntityStorageVersion()};
    mesh.setMeshData(nodes, table.cells.size(), cells.size(), std::move(parts[0]), std::move(parts[1]),
                     std::move(parts[2]), std::move(parts[3]));
    mesh.storeToDataBase();
    for (const auto& [id, version] : partVersions)
        model.addNewDataEntity(id, version, mesh.getEntityID());
    model.addNewDataEntity(mesh.getEntityID(), mesh.getEntityStorageVersion(), solver.getEntityID());
    return {mesh.getEntityID(), mesh.getEntityStorageVersion()};
}

void GetDPLauncher::storeVisualisation(const std::string& kind, const std::string& name, const std::string& unit,
                                       const StoredMesh& mesh, UID dataID, UID dataVersion, const double* range,
                                       const EntityBase& solver)
{
    components::ModelComponent& model = *m_application.getModelComponent();
    std::unique_ptr<EntityVis2D3D> visualisation;
    if (kind == "ScalarVolume")
        visualisation = std::make_unique<EntityVisUnstructuredScalarVolume>(model.createEntityUID());
    else if (kind == "ScalarSurface")
        visualisation = std::make_unique<EntityVisUnstructuredScalarSurface>(model.createEntityUID());
    else
        visualisation = std::make_unique<EntityVisUnstructuredVectorVolume>(model.createEntityUID());
    visualisation->setResultType(range ? EntityResultBase::UnstructuredScalar : EntityResultBase::UnstructuredVector);
    visualisation->setName(solver.getName() + name);
    visualisation->setUnit(unit);
    visualisation->setTreeItemEditable(true);
    visualisation->setInitiallyHidden(true);
    visualisation->registerCallbacks(EntityCallbackBase::ownerCallbacks, "VisualDataService");
    visualisation->createProperties();
    visualisation->setSource(dataID, dataVersion);
    visualisation->setMesh(mesh.id, mesh.version);
    if (range)
        visualisation->setGlobalRange(range[0], range[1]);
    visualisation->storeToDataBase();
    model.addNewTopologyEntity(visualisation->getEntityID(), visualisation->getEntityStorageVersion(), false);
}

void GetDPLauncher::convertResults(const std::filesystem::path& folder, const EntityBase& solver,
                                 const SolverElectrostatics& problem, double metresPerUnit, bool writeCopies)
{
    components::ModelComponent& model = *m_application.getModelComponent();
    const auto storeNodeScalars = [&](const std::vector<std::string>& texts, size_t cells) {
        const std::vector<float> values = toFloats(texts);
        EntityResultUnstructuredMeshData data(model.createEntityUID(), nullptr, nullptr, nullptr);
        std::unique_ptr<EntityBinaryData> scalars = binary(model, values.data(), 4 * values.size());
        const std::pair<UID, UID> part{scalars->getEntityID(), scalars->getEntityStorageVersion()};
        data.setData(int64_t(values.size()), int64_t(cells), std::move(scalars), nullptr, nullptr, nullptr);
        data.storeToDataBase();
        model.addNewDataEntity(part.first, part.second, data.getEntityID());
        model.addNewDataEntity(data.getEntityID(), data.getEntityStorageVersion(), solver.getEntityID());
        return std::pair<UID, UID>{data.getEntityID(), data.getEntityStorageVersion()};
    };

    // The potential in the volume, whose mesh the field shares.
    const PosTable volume = PosTable::readFile(folder / "potential.pos", 4, 1);
    if (volume.cells.empty())
        throw std::runtime_error("GetDP wrote an empty potential; no results are stored");
    const StoredMesh volumeMesh = storeResultMesh(volume, 4, solver);
    double range[2] = {0, 0};
    if (!volume.nodeValues.empty()) {
        range[0] = std::numeric_limits<double>::max();
        range[1] = -std::numeric_limits<double>::max();
        for (const float value : toFloats(volume.nodeValues)) {
            range[0] = std::min<double>(range[0], value);
            range[1] = std::max<double>(range[1], value);
        }
    }
    const auto [volumeID, volumeVersion] = storeNodeScalars(volume.nodeValues, volume.cells.size());
    storeVisualisation("ScalarVolume", "/Results/Potential/Volume", "V", volumeMesh, volumeID, volumeVersion, range,
                       solver);
    if (writeCopies)
        writePotentialCopy(folder / "potential.vtu", volume, 4, volume.nodeValues);

    // Each surface takes its nodes' potentials from the volume.
    std::unordered_map<std::string, std::string> nodeValues;
    for (size_t n = 0; n < volume.nodes.size(); ++n)
        nodeValues.emplace(volume.nodes[n], volume.nodeValues[n]);
    for (const auto& [region, tag] : problem.physicalNames) {
        if (!region.starts_with('#'))
            continue;
        const PosTable surface = PosTable::readFile(folder / ("potential#" + std::to_string(tag) + ".pos"), 3, 0);
        std::vector<std::string> values;
        values.reserve(surface.nodes.size());
        for (const std::string& node : surface.nodes) {
            const auto found = nodeValues.find(node);
            values.push_back(found == nodeValues.end() ? std::string() : found->second);
        }
        const StoredMesh surfaceMesh = storeResultMesh(surface, 3, solver);
        const auto [id, version] = storeNodeScalars(values, surface.cells.size());
        storeVisualisation("ScalarSurface", "/Results/Potential/Surface/" + region.substr(1), "V", surfaceMesh, id,
                           version, range, solver);
        if (writeCopies)
            writePotentialCopy(folder / ("potential#" + std::to_string(tag) + ".vtu"), surface, 3, values);
    }

    // The mesh is in model units, so E = -grad(v) arrives in volts per model unit.
    const PosTable field = PosTable::readFile(folder / "efield.pos", 4, 3);
    const size_t cells = field.cellVectors.size();
    // Both files describe the same elements in the same order, so the field takes the potential's mesh.
    if (cells != volume.cells.size())
        throw std::runtime_error("The field and the potential of GetDP lie on different elements");
    std::vector<float> strengths(cells), vectors(3 * cells);
    for (size_t c = 0; c < cells; ++c) {
        double squares = 0;
        for (int k = 0; k < 3; ++k) {
            const double component = field.cellVectors[c][k] / metresPerUnit;
            vectors[3 * c + k] = static_cast<float>(component);
            squares += component * component;
        }
        strengths[c] = static_cast<float>(std::sqrt(squares));
    }
    EntityResultUnstructuredMeshData data(model.createEntityUID(), nullptr, nullptr, nullptr);
    std::unique_ptr<EntityBinaryData> scalarPart = binary(model, strengths.data(), 4 * cells);
    std::unique_ptr<EntityBinaryData> vectorPart = binary(model, vectors.data(), 12 * cells);
    const std::pair<UID, UID> parts[] = {{scalarPart->getEntityID(), scalarPart->getEntityStorageVersion()},
                                         {vectorPart->getEntityID(), vectorPart->getEntityStorageVersion()}};
    data.setData(int64_t(volume.nodes.size()), int64_t(cells), nullptr, nullptr, std::move(scalarPart),
                 std::move(vectorPart));
    data.storeToDataBase();
    for (const auto& [id, version] : parts)
        model.addNewDataEntity(id, version, data.getEntityID());
    model.addNewDataEntity(data.getEntityID(), data.getEntityStorageVersion(), solver.getEntityID());
    storeVisualisation("VectorVolume", "/Results/E-Field", "V/m", volumeMesh, data.getEntityID(),
                       data.getEntityStorageVersion(), nullptr, solver);
    if (writeCopies)
        writeFieldCopy(folder / "efield.vtu", volume, strengths, vectors);
}

} // namespace bv::getdp
