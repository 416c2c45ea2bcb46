/*
 * Turns the tables that GetDP printed into stored meshes, data and hidden visualisations, and
 * reads the unit scales that the conversion needs. `convertResults` reads and checks the volume
 * potential before storing it, and that step leaves behind a map from node to potential, the value
 * range and the ID of the stored mesh. The surfaces take their values and range from there, and
 * the field reuses the mesh. Two calls must come first on the same object: `readProjectUnits`, as
 * the field is divided by `metresPerUnit`, and `writeProblemFile`, which notes the conductor
 * surfaces. The store helpers save the binary parts first, then the entity that takes them over,
 * and then register both with the model.
 */
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMesh.h"
#include "BVModelEntities/Results/EntityResultUnstructuredMeshData.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVModelEntities/Visualisations/FieldVisualisations.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "GetdpRunnerService/Application/Application.h"
#include "GetdpRunnerService/Problem/SolverElectrostatics.h"
#include "GetdpRunnerService/Results/LegacyVtkCopy.h"
#include "GetdpRunnerService/Results/PosTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bv::getdp {

namespace {

// Gives a reference that the application keeps owning, so the helpers below need no null check of
// their own.
components::ModelComponent& modelOf(Application& application)
{
    components::ModelComponent* const model = application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    return *model;
}

// Takes the size in bytes, not in elements. The entity is stored before it is returned, so callers
// can read its ID and storage version and then hand over the ownership.
std::unique_ptr<EntityBinaryData> storedBinary(components::ModelComponent& model, const void* bytes, size_t size)
{
    auto entity = std::make_unique<EntityBinaryData>(model.createEntityUID(), nullptr, nullptr, nullptr);
    entity->setData(static_cast<const char*>(bytes), size);
    entity->storeToDataBase();
    return entity;
}

/// Results are stored in single precision; a value beyond its range would be stored as infinite.
constexpr double c_largestStored = std::numeric_limits<float>::max();

std::string beyondStoredRange(const std::string& what, double value, const char* unit)
{
    return "GetDP computed " + what + " of " + NumberText::toGeneral(value, 3) + " " + unit +
           ", which exceeds the range of stored results (" + NumberText::toGeneral(c_largestStored, 2) +
           "); no results are stored";
}

/// Throws for a text that is no finite number, so that no result holds a value that GetDP did not compute, and for a
/// number that single precision cannot hold.
std::vector<float> toFloats(const std::vector<std::string>& texts)
{
    std::vector<float> values;
    values.reserve(texts.size());
    for (const std::string& text : texts) {
        double value = 0;
        // `from_chars` ignores the locale and skips no blanks, and comparing `end` with the end of
        // the text rejects trailing characters, as in "1.5x". An empty text fails with an error,
        // which is how a node without a value would show up. "inf" and "nan" do parse, hence the
        // `isfinite` test.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            throw std::runtime_error("GetDP wrote the potential \"" + text +
                                     "\", which is no finite number; no results are stored");
        // Has to precede the cast, because converting a double beyond the range of float is
        // undefined. 1e39, for example, is a finite double but lies above the largest float, about
        // 3.4e38.
        if (std::abs(value) > c_largestStored)
            throw std::runtime_error(beyondStoredRange("a potential", value, "V"));
        values.push_back(static_cast<float>(value));
    }
    return values;
}

} // namespace

void SolverElectrostatics::readProjectUnits()
{
    EntityInformation information;
    std::unique_ptr<EntityUnits> units;
    if (ModelServiceAPI::getEntityInformation(std::string("Units"), information))
        units = EntityAPI::read<EntityUnits>(information);
    // One test covers both a project without a "Units" entity and a read that gave nothing.
    if (!units)
        throw std::runtime_error("Unable to read the project's units");
    // A unit that the table does not know has the factor 0, which would solve for nothing.
    const auto factor = [](double scale, const std::string& quantity, const std::string& unit) {
        // Written as a negated comparison so that NaN is refused too; `scale <= 0` would let it
        // through.
        if (!(scale > 0) || !std::isfinite(scale))
            throw std::runtime_error("The " + quantity + " unit \"" + unit + "\" of the project is unknown");
        return scale;
    };
    metresPerUnit = factor(units->getScaleToSIDimension(), "length", units->getDimensionUnit());
    voltsPerUnit = factor(units->getScaleToSIVoltage(), "voltage", units->getVoltageUnit());
    voltageUnit = units->getVoltageUnit();
}

// The order of the steps matters: the volume fills `nodeValues`, `minimum`, `maximum` and
// `volumeMesh`, the surfaces read the first three, and the field takes the mesh.
void SolverElectrostatics::convertResults(const std::filesystem::path& folder, Application& application,
                                          const EntityBase& solver)
{
    const auto* debug = solver.getProperties().getProperty<EntityPropertiesBoolean>("Debug");
    // The text copies are for looking into a kept working folder only.
    const bool writeCopies = debug && debug->getValue();

    // The largest UID in either member means that no mesh has been stored yet; the volume and
    // field steps test for it before they store one.
    Stored volumeMesh{std::numeric_limits<UID>::max(), std::numeric_limits<UID>::max()};
    std::unordered_map<std::string, std::string> nodeValues;
    double minimum = 0, maximum = 0;
    const PosTable volume = PosTable::readFile(folder / "potential.pos", 4, 1);
    if (volume.cells.empty())
        throw std::runtime_error("GetDP wrote an empty potential; no results are stored");
    // Later code indexes `nodeValues` by node number and stores one float per node, so the two
    // lists must have the same length.
    if (volume.nodeValues.size() != volume.nodes.size())
        throw std::runtime_error("GetDP wrote a potential for only some nodes; no results are stored");
    // Called for its exceptions alone; the result is dropped. A potential that cannot be stored
    // thus stops the conversion before the volume mesh goes into the database, and the surfaces
    // can rely on the volume's texts being valid numbers.
    toFloats(volume.nodeValues);
    convertPotentialVolume(folder, volume, nodeValues, application, solver, volumeMesh, minimum, maximum, writeCopies);
    convertPotentialSurfaces(folder, nodeValues, application, solver, minimum, maximum, writeCopies);
    nodeValues.clear();
    convertElectricField(folder, volume, application, solver, volumeMesh, writeCopies);
}

// Stores the volume mesh if there is none yet, then the potential on it. Through its reference
// parameters it also hands back the mesh, the value range and the potential of each node for the
// steps that follow.
void SolverElectrostatics::convertPotentialVolume(const std::filesystem::path& folder, const PosTable& volume,
                                                  std::unordered_map<std::string, std::string>& nodeValues,
                                                  Application& application, const EntityBase& solver,
                                                  Stored& volumeMesh, double& minimum, double& maximum,
                                                  bool writeCopy) const
{
    if (volumeMesh.id == std::numeric_limits<UID>::max() || volumeMesh.version == std::numeric_limits<UID>::max())
        volumeMesh = storeResultMesh(4, 10, volume, application, solver);
    const Stored data =
        storePointScalarData(volume.nodes.size(), volume.cells.size(), volume.nodeValues, application, solver);
    minimum = maximum = 0;
    if (!volume.nodeValues.empty()) {
        // Starting from the opposite extremes lets the first value replace both. With -2 and 5,
        // the first sets both bounds to -2 and the second raises the maximum to 5. The lower start
        // is `-max()`, since `min()` of a floating-point type is the smallest positive normal
        // number.
        minimum = std::numeric_limits<double>::max();
        maximum = -std::numeric_limits<double>::max();
        // The range is taken from the values after rounding to float, so it matches what is
        // stored.
        for (const float value : toFloats(volume.nodeValues)) {
            minimum = std::min<double>(minimum, value);
            maximum = std::max<double>(maximum, value);
        }
    }
    // The key is the node's text as the table holds it, and surfaces look it up by exact match, so
    // a node must be spelled the same in both files. For a repeated key, `emplace` keeps the first
    // value.
    for (size_t n = 0; n < volume.nodes.size(); ++n)
        nodeValues.emplace(volume.nodes[n], volume.nodeValues[n]);
    const double range[2] = {minimum, maximum};
    storeVisualisation("ScalarVolume", "/Results/Potential/Volume", "V", volumeMesh, data, range, application, solver);
    if (writeCopy)
        writePotentialCopy(folder / "potential.vtu", volume, 4, volume.nodeValues);
}

void SolverElectrostatics::convertPotentialSurfaces(const std::filesystem::path& folder,
                                                    const std::unordered_map<std::string, std::string>& nodeValues,
                                                    Application& application, const EntityBase& solver, double minimum,
                                                    double maximum, bool writeCopy) const
{
    // The range of the whole volume goes to each surface, so that equal potentials compare across
    // surfaces and with the volume.
    const double range[2] = {minimum, maximum};
    // Each surface takes its nodes' potentials from the volume, and has a mesh of its own.
    for (const auto& [region, tag] : physicalNames) {
        if (!region.starts_with('#'))
            continue;
        // The file is named by tag and the result by region: "#Plate" with tag 7 is read from
        // "potential#7.pos" and shown under "/Results/Potential/Surface/Plate".
        const std::string file = "potential#" + std::to_string(tag);
        const PosTable surface = PosTable::readFile(folder / (file + ".pos"), 3, 0);
        std::vector<std::string> values;
        values.reserve(surface.nodes.size());
        // Points at the first potential found on this surface. It refers into `nodeValues`, which
        // is const here, so it stays valid through the loop.
        const std::string* conductor = nullptr;
        for (const std::string& node : surface.nodes) {
            const auto found = nodeValues.find(node);
            // An empty text marks a node that the volume does not have; it must be filled or the
            // surface skipped before `toFloats` sees it, which would throw.
            values.push_back(found == nodeValues.end() ? std::string() : found->second);
            if (found != nodeValues.end() && !conductor)
                conductor = &found->second;
        }
        // Where two metal bodies meet, the nodes inside the metal have no computed potential; those of a conductor's
        // surface take the one potential of the rest of it. A surface with other such nodes, or one that lies wholly
        // inside metal, gets no result, rather than one with made-up values, and so does one of which GetDP wrote no
        // element.
        const bool equipotential = conductor && conductorSurfaces.contains(region);
        // For nodes with "5", nothing and "5", a conductor's surface becomes "5", "5", "5" and is
        // stored. Any other surface keeps the gap, and `complete` turns false. If no node was
        // found, `conductor` is null, nothing is filled and the surface is skipped without an
        // error.
        bool complete = !surface.cells.empty();
        for (std::string& value : values) {
            if (value.empty() && equipotential)
                value = *conductor;
            complete = complete && !value.empty();
        }
        if (!complete)
            continue;
        const Stored mesh = storeResultMesh(3, 5, surface, application, solver);
        const Stored data =
            storePointScalarData(surface.nodes.size(), surface.cells.size(), values, application, solver);
        storeVisualisation("ScalarSurface", "/Results/Potential/Surface/" + region.substr(1), "V", mesh, data, range,
                           application, solver);
        if (writeCopy)
            writePotentialCopy(folder / (file + ".vtu"), surface, 3, values);
    }
}

// Stores the field per element, as a strength and a vector, on the mesh of the potential. `volume`
// supplies the node count, and the mesh itself if none has been stored yet.
void SolverElectrostatics::convertElectricField(const std::filesystem::path& folder, const PosTable& volume,
                                                Application& application, const EntityBase& solver, Stored& volumeMesh,
                                                bool writeCopy) const
{
    // The mesh is in model units, so E = -grad(v) arrives in volts per model unit.
    const PosTable field = PosTable::readFile(folder / "efield.pos", 4, 3);
    const size_t cells = field.cellVectors.size();
    // Compares the number of elements only; that they come in the same order is relied on, since
    // values are matched to cells by index.
    if (cells != volume.cells.size())
        throw std::runtime_error("The field and the potential of GetDP lie on different elements");
    std::vector<float> strengths(cells), vectors(3 * cells);
    for (size_t c = 0; c < cells; ++c) {
        double components[3];
        for (int k = 0; k < 3; ++k) {
            // Dividing by metres per unit gives volts per metre: in a model in millimetres the
            // factor is 0.001, so 5 V per unit becomes 5000 V/m. The division can itself overflow,
            // so the finite test comes after it.
            components[k] = field.cellVectors[c][k] / metresPerUnit;
            if (!std::isfinite(components[k]))
                throw std::runtime_error("GetDP wrote a field that is no finite number; no results are stored");
        }
        // No component exceeds the strength, which hypot computes without overflowing on the way.
        const double strength = std::hypot(components[0], components[1], components[2]);
        // This one test also covers the casts below, as each component is at most the strength,
        // and it catches a strength that is itself infinite.
        if (strength > c_largestStored)
            throw std::runtime_error(beyondStoredRange("a field strength", strength, "V/m"));
        // The components lie interleaved by cell: cell 2 takes the entries 6, 7 and 8.
        for (int k = 0; k < 3; ++k)
            vectors[3 * c + k] = static_cast<float>(components[k]);
        strengths[c] = static_cast<float>(strength);
    }
    if (volumeMesh.id == std::numeric_limits<UID>::max() || volumeMesh.version == std::numeric_limits<UID>::max())
        volumeMesh = storeResultMesh(4, 10, volume, application, solver);
    const Stored data = storeCellScalarVectorData(volume.nodes.size(), cells, strengths, vectors, application, solver);
    storeVisualisation("VectorVolume", "/Results/E-Field", "V/m", volumeMesh, data, nullptr, application, solver);
    if (writeCopy)
        writeFieldCopy(folder / "efield.vtu", volume, strengths, vectors);
}

// Stores a table as a mesh of one cell type, with the coordinates as three separate arrays, and
// registers it under the solver. `nodesPerCell` must be the number of nodes that the table's cells
// really have, as it is written in front of each cell unchecked.
SolverElectrostatics::Stored SolverElectrostatics::storeResultMesh(int nodesPerCell, int cellType,
                                                                   const PosTable& table, Application& application,
                                                                   const EntityBase& solver)
{
    components::ModelComponent& model = modelOf(application);
    const size_t nodes = table.nodes.size();
    std::vector<double> x(nodes), y(nodes), z(nodes);
    for (size_t n = 0; n < nodes; ++n) {
        x[n] = table.coordinates[n][0];
        y[n] = table.coordinates[n][1];
        z[n] = table.coordinates[n][2];
    }
    std::vector<int32_t> cells;
    // Each cell takes its node count, its nodes and its type. A triangle on nodes 0, 1 and 2 with
    // type 5 becomes 3, 0, 1, 2, 5, so a triangle takes 5 entries and a tetrahedron 6.
    cells.reserve(table.cells.size() * (nodesPerCell + 2));
    for (const std::vector<uint32_t>& cell : table.cells) {
        cells.push_back(nodesPerCell);
        for (const uint32_t node : cell)
            cells.push_back(static_cast<int32_t>(node));
        cells.push_back(cellType);
    }
    // The factors 8 and 4 are the bytes of a double and of an `int32_t`; they must change together
    // with the element types of the arrays.
    std::unique_ptr<EntityBinaryData> parts[] = {
        storedBinary(model, x.data(), 8 * nodes), storedBinary(model, y.data(), 8 * nodes),
        storedBinary(model, z.data(), 8 * nodes), storedBinary(model, cells.data(), 4 * cells.size())};
    EntityResultUnstructuredMesh mesh(model.createEntityUID(), nullptr, nullptr, nullptr);
    std::pair<UID, UID> partVersions[4];
    // IDs and versions are copied now because `setMeshData` takes the parts over and leaves the
    // pointers in `parts` null.
    for (int p = 0; p < 4; ++p)
        partVersions[p] = {parts[p]->getEntityID(), parts[p]->getEntityStorageVersion()};
    mesh.setMeshData(nodes, table.cells.size(), cells.size(), std::move(parts[0]), std::move(parts[1]),
                     std::move(parts[2]), std::move(parts[3]));
    mesh.storeToDataBase();
    // The parts are registered with the mesh as their parent, and the mesh with the solver as its
    // own.
    for (const auto& [id, version] : partVersions)
        model.addNewDataEntity(id, version, mesh.getEntityID());
    model.addNewDataEntity(mesh.getEntityID(), mesh.getEntityStorageVersion(), solver.getEntityID());
    return {mesh.getEntityID(), mesh.getEntityStorageVersion()};
}

SolverElectrostatics::Stored SolverElectrostatics::storePointScalarData(size_t nodes, size_t cells,
                                                                        const std::vector<std::string>& values,
                                                                        Application& application,
                                                                        const EntityBase& solver)
{
    components::ModelComponent& model = modelOf(application);
    // Converted before any entity is created, so a bad value leaves nothing half stored by this
    // method.
    const std::vector<float> scalars = toFloats(values);
    EntityResultUnstructuredMeshData data(model.createEntityUID(), nullptr, nullptr, nullptr);
    std::unique_ptr<EntityBinaryData> part = storedBinary(model, scalars.data(), 4 * scalars.size());
    const std::pair<UID, UID> stored{part->getEntityID(), part->getEntityStorageVersion()};
    // Point scalars go in the first data slot; the cell values of `storeCellScalarVectorData` go
    // in the last two. Slots without data get null.
    data.setData(int64_t(nodes), int64_t(cells), std::move(part), nullptr, nullptr, nullptr);
    data.storeToDataBase();
    model.addNewDataEntity(stored.first, stored.second, data.getEntityID());
    model.addNewDataEntity(data.getEntityID(), data.getEntityStorageVersion(), solver.getEntityID());
    return {data.getEntityID(), data.getEntityStorageVersion()};
}

// The byte sizes come from `cells` and not from the vectors, so `strengths` must hold at least
// `cells` floats and `vectors` three times as many.
SolverElectrostatics::Stored SolverElectrostatics::storeCellScalarVectorData(size_t nodes, size_t cells,
                                                                             const std::vector<float>& strengths,
                                                                             const std::vector<float>& vectors,
                                                                             Application& application,
                                                                             const EntityBase& solver)
{
    components::ModelComponent& model = modelOf(application);
    EntityResultUnstructuredMeshData data(model.createEntityUID(), nullptr, nullptr, nullptr);
    std::unique_ptr<EntityBinaryData> scalarPart = storedBinary(model, strengths.data(), 4 * cells);
    // Three floats of 4 bytes make 12 bytes per cell.
    std::unique_ptr<EntityBinaryData> vectorPart = storedBinary(model, vectors.data(), 12 * cells);
    const std::pair<UID, UID> parts[] = {{scalarPart->getEntityID(), scalarPart->getEntityStorageVersion()},
                                         {vectorPart->getEntityID(), vectorPart->getEntityStorageVersion()}};
    data.setData(int64_t(nodes), int64_t(cells), nullptr, nullptr, std::move(scalarPart), std::move(vectorPart));
    data.storeToDataBase();
    for (const auto& [id, version] : parts)
        model.addNewDataEntity(id, version, data.getEntityID());
    model.addNewDataEntity(data.getEntityID(), data.getEntityStorageVersion(), solver.getEntityID());
    return {data.getEntityID(), data.getEntityStorageVersion()};
}

// `kind` chooses the class and `range` the result type, so the two must agree: the scalar kinds
// come with a range of two values, the vector kind with null. A `kind` that matches neither scalar
// name gives a vector volume.
void SolverElectrostatics::storeVisualisation(const std::string& kind, const std::string& name, const std::string& unit,
                                              const Stored& mesh, const Stored& data, const double* range,
                                              Application& application, const EntityBase& solver)
{
    components::ModelComponent& model = modelOf(application);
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
    // Data and mesh are linked by ID and version, so both must have been stored before this method
    // is called.
    visualisation->setSource(data.id, data.version);
    visualisation->setMesh(mesh.id, mesh.version);
    if (range)
        visualisation->setGlobalRange(range[0], range[1]);
    visualisation->storeToDataBase();
    // Comes after storing, as it passes on the storage version. Unlike the meshes and data, the
    // visualisation is added as a topology entity.
    model.addNewTopologyEntity(visualisation->getEntityID(), visualisation->getEntityStorageVersion(), false);
}

} // namespace bv::getdp
