/*
 * Turns the solver, mesh, units, ports, dumps, materials and shapes of the model into one
 * SimulationSetup, has ScriptWriter write the solver's script from it, and later has the run's
 * output imported. buildScript drives the reading: each step fills a part of m_setup or throws
 * std::runtime_error with a message for the user. Steps share what earlier ones stored, such as
 * the port numbers that the excitations are checked against and the units that scale the dump
 * frequencies. The dump entities are kept beside the setup, since importResults needs them
 * together with it. It therefore has to run on the same object, after buildScript.
 */
#include "FdtdSolverService/Run/FDTDSolver.h"

#include "BVCADEntities/Annotations/EntityFarfieldDump.h"
#include "BVCADEntities/Annotations/EntityFieldDump.h"
#include "BVCADEntities/Ports/EntityLumpedFDTDPort.h"
#include "BVCADEntities/Ports/EntityMicrostripPort.h"
#include "BVCADEntities/Ports/EntityWaveguidePort.h"
#include "BVCADEntities/Shapes/EntityGeometry.h"
#include "BVCommunication/Actions/Model.h"
#include "BVCommunication/Actions/ModelSession.h"
#include "BVCommunication/Hosting/Housekeeping.h"
#include "BVCore/Json/JsonGetters.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesian.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Facets/EntityFacetData.h"
#include "BVModelEntities/Setup/EntityMaterial.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Application/ApplicationBase.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "FdtdSolverService/Results/ResultImport.h"
#include "FdtdSolverService/Run/DumpSettings.h"
#include "FdtdSolverService/Run/PropertyReading.h"
#include "FdtdSolverService/Script/ScriptWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace bv::fdtd {

namespace {

/// The entities of a folder, in the model's order. Items whose documents cannot be read are left out, but counted.
std::vector<std::unique_ptr<EntityBase>> readFolder(const std::string& folder, size_t* itemCount = nullptr)
{
    const ModelServiceAPI::Names names = ModelServiceAPI::getListOfFolderItems(folder, false);
    // The count is taken from the names, before anything is read, so a caller can tell an empty
    // folder from one whose items could not be read.
    if (itemCount)
        *itemCount = names.size();
    std::vector<std::unique_ptr<EntityBase>> entities;
    if (names.empty())
        return entities;
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(names, information);
    // Announces the whole batch to the storage before the loop below reads the entities one at a
    // time.
    EntityAPI::prefetchEntities(information);
    for (const EntityInformation& item : information) {
        if (std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(item))
            entities.push_back(std::move(entity));
    }
    return entities;
}

/// The information of entities by ID, whatever order the model answers in.
std::map<UID, EntityInformation> informationByID(const UIDList& ids)
{
    // An ID that the model does not answer for is simply absent from the map, so callers must look
    // up with find and decide themselves what a gap means. An empty ID list returns before the
    // model is asked.
    std::map<UID, EntityInformation> found;
    if (ids.empty())
        return found;
    std::list<EntityInformation> information;
    ModelServiceAPI::getEntityInformation(ids, information);
    EntityAPI::prefetchEntities(information);
    for (const EntityInformation& item : information)
        found.emplace(item.getEntityID(), item);
    return found;
}

// Gives null both for an ID that is absent from the map and for facets that cannot be read. The
// callers turn that null into an error naming the port or shape.
std::unique_ptr<EntityFacetData> readFacets(const std::map<UID, EntityInformation>& information, UID id)
{
    const auto found = information.find(id);
    return found == information.end() ? nullptr : EntityAPI::read<EntityFacetData>(found->second);
}

// The values come in pairs of lower and upper bound per axis, so index 2 is "#Ymin" and index 3
// "#Ymax". A missing property counts as 0. The loop runs to the size of the box, so the box must
// not have more entries than the list of names.
SimulationSetup::Box readBox(const EntityProperties& properties)
{
    SimulationSetup::Box box{};
    const char* const names[] = {"#Xmin", "#Xmax", "#Ymin", "#Ymax", "#Zmin", "#Zmax"};
    for (size_t index = 0; index < box.size(); ++index)
        box[index] = valueOr<EntityPropertiesDouble>(properties, names[index], 0.0);
    return box;
}

// Tests with dynamic_cast, so an entity of a class derived from Kind passes as well.
template <typename Kind>
bool isA(const EntityBase& entity)
{
    return dynamic_cast<const Kind*>(&entity) != nullptr;
}

/// The place of each shape that the mesh copies in the model's list of shapes to mesh, by the name of its copy below
/// the mesh, which is the mesh's name, "/" and the shape's name.
std::map<std::string, size_t> listShapesForMeshing(components::ModelComponent& model, const std::string& meshName)
{
    std::string response;
    if (!model.sendMessage(false, makeRequest(actions::modelSession::GetEntitiesForMeshing), response))
        throw std::runtime_error("The model did not name the shapes to mesh");
    JsonDocument answer;
    if (!answer.fromJson(response))
        throw std::runtime_error("The model did not name the shapes to mesh");
    // An answer without the list gives no IDs and thus an empty map, not an error; only a failed
    // request or unreadable JSON throws.
    const std::list<UID> ids = json::getUInt64List(answer, keys::model::IDList, {});
    std::map<UID, EntityInformation> information = informationByID(UIDList(ids.begin(), ids.end()));
    std::map<std::string, size_t> listed;
    // Advances for unknown IDs too, so a place is the position in the model's own list: for the
    // IDs 7, 8 and 9, with 8 unknown, the shapes of 7 and 9 get the places 0 and 2.
    size_t place = 0;
    for (UID id : ids) {
        // With a mesh named "M", a shape "Geometry/Box" is stored as "M/Geometry/Box", the name
        // that readMaterialsAndShapes looks up. Should a name occur twice, emplace keeps the first
        // place.
        if (const auto found = information.find(id); found != information.end())
            listed.emplace(meshName + "/" + found->second.getEntityName(), place);
        ++place;
    }
    return listed;
}

} // namespace

// The working folder is handed in by the caller and goes straight into the setup; buildScript
// reads the model's share of it later, so constructing the object does not yet query the model.
FDTDSolver::FDTDSolver(ApplicationBase& application, const EntityBase& solver, const EntityMeshCartesian& mesh,
                       std::filesystem::path workingFolder)
    : m_application(application), m_solver(solver), m_mesh(mesh)
{
    m_setup.workingFolder = std::move(workingFolder);
}

// Defined here, where the entity classes are complete, because destroying the object deletes the
// dump entities held by std::unique_ptr.
FDTDSolver::~FDTDSolver() = default;

// Meant to be called once per object: the steps append to the setup and to m_portNumbers, so a
// second call would meet the first port's number again and throw that it is multiply defined.
std::string FDTDSolver::buildScript()
{
    readSolverSettings();
    // The units first, since ports are typed in them.
    readUnits();
    readPorts();
    // Has to follow readPorts, which supplies both the known port numbers and the impedances that
    // the excitations are checked against.
    readExcitations();
    readFieldDumps();
    readFarfieldDumps();
    readMeshCheck();
    readMeshLines();
    // Needs only the solver settings, but standing here it lets problems with ports, excitations
    // or the mesh be reported before a missing band.
    requireBand();
    // The dumps were loaded earlier but can be converted only now, as makeFieldDump needs the mesh
    // lines and the frequency scale. One entry is appended per entity, so entry i of
    // m_setup.fieldDumps belongs to entry i of m_fieldDumps; the far-field dumps below pair up in
    // the same way.
    for (const std::unique_ptr<EntityBase>& dump : m_fieldDumps)
        m_setup.fieldDumps.push_back(
            dumpSettings::makeFieldDump(*dump, m_solver.getName(), m_setup.lines, m_setup.units.frequency));
    for (const std::unique_ptr<EntityBase>& dump : m_farfieldDumps)
        m_setup.farfieldDumps.push_back(dumpSettings::makeFarfieldDump(*dump, m_setup.units.frequency));
    readMaterialsAndShapes();
    readBackground();
    return ScriptWriter(m_setup).write();
}

// Relies on the setup and dump entities that buildScript left behind. Reading them from the model
// again could pick up edits made since the script was written, which would no longer match the
// output.
std::vector<std::string> FDTDSolver::importResults(const std::string& output)
{
    return ResultImport(m_application, m_solver, m_setup, m_fieldDumps, m_farfieldDumps).importResults(output);
}

void FDTDSolver::readSolverSettings()
{
    const EntityProperties& properties = m_solver.getProperties();
    SimulationSetup::Solver& solver = m_setup.solver;
    solver.excitationType = valueOr<EntityPropertiesSelection>(properties, "Type", std::string("Gaussian"));
    // The script defines no other excitation, and the field solver refuses to run without one.
    if (solver.excitationType != "Gaussian")
        throw std::runtime_error("\"Type\" of " + m_solver.getName() + " is \"" + solver.excitationType +
                                 "\"; the excitation must be \"Gaussian\".");
    // Both limits fall back to 0, so a solver without them gets through here and is refused by
    // requireBand, since 0 is not below 0.
    solver.fmin = numberOr(properties, "Fmin", 0.0, 0, m_solver.getName());
    solver.fmax = numberOr(properties, "Fmax", 0.0, 0, m_solver.getName());
    solver.samples = countOr(properties, "Fsamples", 201, 1, m_solver.getName());
    solver.maxTimesteps = countOr(properties, "Max. timesteps", 1000000, 1, m_solver.getName());
    // The run ends once the field's energy has fallen to this share of its largest value: at 1 or above it would end
    // before the pulse has passed, and at 0 or below never but at the last step.
    solver.energyStopLevel = valueOr<EntityPropertiesDouble>(properties, "Energy stop level", 1e-5);
    // Written as a negated range test so that NaN is refused too: every comparison with NaN is
    // false. The default 1e-5 passes, while 0 and 1 themselves do not.
    if (!(solver.energyStopLevel > 0 && solver.energyStopLevel < 1))
        throw std::runtime_error("\"Energy stop level\" of " + m_solver.getName() + " is " +
                                 NumberText::toText(solver.energyStopLevel) + "; it must lie above 0 and below 1.");

    solver.oversampling = countOr(properties, "Oversampling", 4, 1, m_solver.getName());
    // The position in this list is the index into solver.boundaries, so the order must stay in
    // step with whatever reads that array. A face without a property becomes "PEC".
    const char* const faces[] = {"Xmin", "Xmax", "Ymin", "Ymax", "Zmin", "Zmax"};
    for (size_t face = 0; face < 6; ++face)
        solver.boundaries[face] = valueOr<EntityPropertiesSelection>(properties, faces[face], std::string("PEC"));
    solver.debug = valueOr<EntityPropertiesBoolean>(properties, "Debug", false);
}

// An empty band is refused as well as a reversed one: 5 and 5 fail just as 6 and 5 do. The negated
// comparison also catches NaN in either limit.
void FDTDSolver::requireBand() const
{
    const SimulationSetup::Solver& solver = m_setup.solver;
    if (solver.excitationType == "Gaussian" && !(solver.fmin < solver.fmax))
        throw std::runtime_error("\"Fmax\" of " + m_solver.getName() + " is " + NumberText::toText(solver.fmax) +
                                 " and \"Fmin\" " + NumberText::toText(solver.fmin) +
                                 "; the pulse needs a band, with \"Fmax\" above \"Fmin\".");
}

// Takes the number from the part behind the last slash, or from the whole name if it has none:
// "Solver/Ports/12" gives 12. On failure `number` keeps its old value, so the caller must test the
// result.
bool FDTDSolver::getPortNumberFromName(const std::string& name, int& number)
{
    const size_t slash = name.rfind('/');
    const std::string_view text = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars stops at the first character that does not fit, so the end is compared to
    // refuse "12a", which would otherwise read as 12. A value too large for int sets `error`, and
    // 0 or "-3" fails the last test. Leading zeros are accepted, so "07" and "7" are the same port
    // number and collide in readPorts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0)
        return false;
    number = value;
    return true;
}

// Sorts the entities of the "Ports" folder into the three port lists of the setup and records each
// number in m_portNumbers. The first port that cannot be used ends the reading with an exception.
void FDTDSolver::readPorts()
{
    size_t itemCount = 0;
    std::vector<std::unique_ptr<EntityBase>> entities = readFolder(m_solver.getName() + "/Ports", &itemCount);
    if (itemCount == 0)
        throw std::runtime_error("No ports defined");

    // The facet IDs of the waveguide ports are gathered first, so that one request to the model
    // covers them instead of one per port.
    UIDList facetIDs;
    for (const std::unique_ptr<EntityBase>& entity : entities) {
        if (const auto* port = dynamic_cast<const EntityWaveguidePort*>(entity.get()))
            facetIDs.push_back(port->getFacetsStorageID());
    }
    const std::map<UID, EntityInformation> facets = informationByID(facetIDs);

    for (const std::unique_ptr<EntityBase>& entity : entities) {
        const std::string& name = entity->getName();
        const EntityProperties& properties = entity->getProperties();
        const bool known = isA<EntityWaveguidePort>(*entity) || isA<EntityLumpedFDTDPort>(*entity) ||
                           isA<EntityMicrostripPort>(*entity);
        // This test is what allows the final else below to treat the remaining entities as
        // microstrip ports. A further port type added to `known` without a branch of its own would
        // end up there.
        if (!known)
            throw std::runtime_error("The port named " + name + " is not a supported type");
        int number = 0;
        if (!getPortNumberFromName(name, number))
            throw std::runtime_error("Invalid port name " + name);
        // Numbers are unique across the port types, not just within one, because an excitation
        // names a port by its number alone.
        if (!m_portNumbers.insert(number).second)
            throw std::runtime_error("Port number " + std::to_string(number) + " has been multiply defined");

        if (const auto* waveguide = dynamic_cast<const EntityWaveguidePort*>(entity.get())) {
            const std::optional<std::string> mode = findValue<EntityPropertiesSelection>(properties, "Mode");
            if (!mode)
                throw std::runtime_error("Invalid mode setting for port: " + name);
            const std::unique_ptr<EntityFacetData> faces = readFacets(facets, waveguide->getFacetsStorageID());
            if (!faces || faces->getNodeVector().empty())
                throw std::runtime_error("Unable to load facets for port: " + name);
            m_setup.waveguidePorts.push_back({name, number, *mode, faces->getNodeVector()});
        } else if (isA<EntityLumpedFDTDPort>(*entity)) {
            // The impedance is typed as an expression, so no range refuses it where it is edited; a negative one
            // would feed energy into the field.
            const double impedance = valueOr<EntityPropertiesDouble>(properties, "#Impedance", 50.0);
            // The first test refuses negative values and NaN, the second infinity. Exactly 0
            // passes: such a port is a valid short as long as no run excites it, which
            // readExcitations checks.
            if (!(impedance >= 0) || !std::isfinite(impedance))
                throw std::runtime_error("\"Impedance\" of " + name + " is " + NumberText::toText(impedance) +
                                         " " + m_setup.units.resistanceUnit + "; it must be at least 0.");
            m_setup.lumpedPorts.push_back(
                {name, number, impedance,
                 valueOr<EntityPropertiesSelection>(properties, "Current direction", std::string("Z")),
                 readBox(properties)});
        } else {
            m_setup.microstripPorts.push_back(
                {name, number, valueOr<EntityPropertiesSelection>(properties, "Propagation direction", std::string()),
                 valueOr<EntityPropertiesSelection>(properties, "Up direction", std::string()), readBox(properties)});
        }
    }
}

void FDTDSolver::readExcitations()
{
    const auto* ports = m_solver.getProperties().getProperty<EntityPropertiesString>("Ports");
    if (!ports)
        throw std::runtime_error("No port excitation specified");
    // Each run maps port numbers to amplitudes. With ports 1 and 2 defined, a run of 1 at
    // amplitude 1.0 and 2 at 0.0 passes the checks below even if port 2 is a lumped port of 0 ohm,
    // since only a non-zero amplitude counts as exciting it.
    m_setup.excitations = parseExcitationString(ports->getValue());
    for (const Excitation& run : m_setup.excitations) {
        for (const auto& [number, amplitude] : run) {
            // The whole run is checked for unknown numbers before the next loop looks at
            // impedances, so that loop deals only with ports that exist.
            if (!m_portNumbers.contains(number))
                throw std::runtime_error("The excitation port " + std::to_string(number) + " does not exist");
        }
        // A lumped port of 0 ohm is a short: the field solver puts metal in its place, which takes no excitation.
        for (const auto& [number, amplitude] : run) {
            // Searches the lumped ports by their number. Waveguide and microstrip ports are not in
            // this list, so for them the search ends at end() and the impedance test does not
            // apply.
            const auto port = std::ranges::find(m_setup.lumpedPorts, number, &SimulationSetup::LumpedPort::number);
            if (amplitude != 0.0 && port != m_setup.lumpedPorts.end() && port->impedance == 0.0)
                throw std::runtime_error("\"Ports\" of " + m_solver.getName() + " is \"" + ports->getValue() +
                                         "\": the excitation" + ResultImport::makeRunLabel(run) + " excites " +
                                         port->name + ", whose \"Impedance\" of 0 " + m_setup.units.resistanceUnit +
                                         " makes it a short, which feeds nothing into the field; give it an "
                                         "impedance above 0, or excite another port.");
        }
        // A run that excites nothing would store the curves of a zero signal and no quantity per excitation.
        if (std::ranges::all_of(run, [](const auto& entry) { return entry.second == 0.0; }))
            throw std::runtime_error("\"Ports\" of " + m_solver.getName() + " is \"" + ports->getValue() +
                                     "\": the excitation" + ResultImport::makeRunLabel(run) +
                                     " excites no port, since " +
                                     (run.size() == 1 ? "its amplitude is 0." : "every amplitude in it is 0."));
    }
}

// Only loads the dumps and checks their class; their properties are read once the mesh lines are
// known. Unlike the ports, an empty folder is no error and leaves the run without field dumps.
// Ownership moves to m_fieldDumps because the entities are needed again for the import.
void FDTDSolver::readFieldDumps()
{
    for (std::unique_ptr<EntityBase>& entity : readFolder(m_solver.getName() + "/Field Dumps")) {
        if (!isA<EntityFieldDump>(*entity))
            throw std::runtime_error("The field dump named " + entity->getName() + " is not a supported type");
        m_fieldDumps.push_back(std::move(entity));
    }
}

void FDTDSolver::readFarfieldDumps()
{
    for (std::unique_ptr<EntityBase>& entity : readFolder(m_solver.getName() + "/Farfield Dumps")) {
        // One foreign entity in the folder stops the run instead of being skipped, so a dump the
        // user expects cannot go missing unnoticed.
        if (!isA<EntityFarfieldDump>(*entity))
            throw std::runtime_error("The farfield dump named " + entity->getName() + " is not a supported type");
        m_farfieldDumps.push_back(std::move(entity));
    }
}

void FDTDSolver::readMeshCheck()
{
    const EntityProperties& properties = m_mesh.getProperties();
    m_setup.mesh.valid = m_mesh.getMeshValid();
    // Both values are optional and stay empty when the mesh lacks the property, which keeps "not
    // set" apart from a real value. An invalid mesh throws here, before readMeshLines loads its
    // data.
    m_setup.mesh.problemType = findValue<EntityPropertiesSelection>(properties, "Problem type");
    m_setup.mesh.maximumFrequency = findValue<EntityPropertiesDouble>(properties, "Maximum frequency");
    if (!m_setup.mesh.valid)
        throw std::runtime_error("The specified cartesian mesh is invalid");
}

void FDTDSolver::readUnits()
{
    EntityInformation information;
    std::unique_ptr<EntityUnits> units;
    if (ModelServiceAPI::getEntityInformation(std::string("Units"), information))
        units = EntityAPI::read<EntityUnits>(information);
    if (!units)
        throw std::runtime_error("Unable to read units");
    // Filled by position, so the order must match the fields of the units structure: the scales of
    // length, frequency and time, the names of the frequency and time units, then scale and name
    // of the resistance. The scales lead to SI units: with a frequency scale of 1e9, a frequency
    // typed as 5 means 5e9 hertz.
    m_setup.units = {units->getScaleToSIDimension(), units->getScaleToSIFrequency(), units->getScaleToSITime(),
                     units->getFrequencyUnit(),      units->getTimeUnit(),           units->getScaleToSIResistance(),
                     units->getResistanceUnit()};
    // A unit that its table does not know has the factor 0, which would scale every value to nothing.
    const std::pair<double, std::string> factors[] = {{m_setup.units.length, units->getDimensionUnit()},
                                                      {m_setup.units.frequency, units->getFrequencyUnit()},
                                                      {m_setup.units.time, units->getTimeUnit()},
                                                      {m_setup.units.resistance, units->getResistanceUnit()}};
    for (const auto& [factor, unit] : factors) {
        // The negated comparison refuses NaN along with 0 and negative factors. The pairs carry
        // the unit's name only so that the message can show which one failed.
        if (!(factor > 0) || !std::isfinite(factor))
            throw std::runtime_error("The unit \"" + unit + "\" of the project is unknown");
    }
}

void FDTDSolver::readMeshLines()
{
    EntityInformation information;
    std::unique_ptr<EntityMeshCartesianData> data;
    // The lines are kept in an entity of their own, which the mesh refers to by its storage ID, so
    // a readable mesh can still lack its data.
    if (ModelServiceAPI::getEntityInformation(m_mesh.getMeshDataStorageId(), information))
        data = EntityAPI::read<EntityMeshCartesianData>(information);
    if (!data)
        throw std::runtime_error("Unable to read mesh data");
    // Index 0 is X, 1 is Y and 2 is Z. An axis without lines is refused below, so later steps such
    // as makeFieldDump can count on at least one line per axis.
    m_setup.lines = {data->getMeshLinesX(), data->getMeshLinesY(), data->getMeshLinesZ()};
    for (const std::vector<double>& lines : m_setup.lines) {
        if (lines.empty())
            throw std::runtime_error("Unable to read mesh data");
    }
    m_setup.smallestStepWidth = data->getSmallestStepWidth();
}

// Works in two passes. The first groups the mesh's shapes by material name and collects their
// facet IDs; the second loads each material and attaches its shapes with their facets, priority
// and place. Any shape whose material or facets cannot be found stops the run.
void FDTDSolver::readMaterialsAndShapes()
{
    const std::string meshName = m_mesh.getName();
    const UIDList ids = ModelServiceAPI::getIDsOfFolderItemsOfType(meshName + "/Geometry", "EntityGeometry", true);
    if (ids.empty())
        throw std::runtime_error("Unable to read geometry from mesh");
    std::list<EntityInformation> shapeInformation;
    ModelServiceAPI::getEntityInformation(ids, shapeInformation);
    EntityAPI::prefetchEntities(shapeInformation);

    components::ModelComponent* const model = m_application.getModelComponent();
    if (!model)
        throw std::runtime_error("Model not connected");
    // Comes before the shapes are read, since getCurrentMaterialName below asks this component for
    // the names.
    model->loadMaterialInformation();

    // Of two shapes of equal priority, the mesh gives a cell that both hold to the one listed first, and so must the
    // solver.
    const std::map<std::string, size_t> listed = listShapesForMeshing(*model, meshName);

    // `shapes` owns the entities while `groups` holds plain pointers to them. Moving a
    // std::unique_ptr into the vector, or the vector growing, leaves the entity where it is, so
    // the pointers stay valid as long as `shapes` lives.
    std::vector<std::unique_ptr<EntityGeometry>> shapes;
    std::map<std::string, std::vector<EntityGeometry*>> groups;
    UIDList facetIDs;
    for (const EntityInformation& item : shapeInformation) {
        std::unique_ptr<EntityGeometry> shape = EntityAPI::read<EntityGeometry>(item);
        if (!shape)
            throw std::runtime_error("Unable to read geometry from mesh");
        // The background is not passed on as a shape; readBackground takes it from the mesh's own
        // properties. It is skipped before the material check, so it needs no material here.
        if (shape->getName() == meshName + "/Geometry/Background")
            continue;
        const auto* material = shape->getProperties().getProperty<EntityPropertiesEntityList>("Material");
        if (!material)
            throw std::runtime_error("No material defined for shape: " + shape->getName());
        // A material that the model does not know would leave the shape out of the simulation without a word.
        const std::string materialName = model->getCurrentMaterialName(material);
        if (materialName.empty())
            throw std::runtime_error("Unknown material for shape: " + shape->getName());
        facetIDs.push_back(shape->getFacetsStorageObjectID());
        groups[materialName].push_back(shape.get());
        shapes.push_back(std::move(shape));
    }
    const std::map<UID, EntityInformation> facets = informationByID(facetIDs);

    std::list<EntityInformation> materialInformation;
    // A mesh that holds nothing but its background has no groups, and then no materials are
    // requested.
    if (!groups.empty()) {
        ModelServiceAPI::Names names;
        for (const auto& [name, members] : groups)
            names.push_back(name);
        ModelServiceAPI::getEntityInformation(names, materialInformation);
        EntityAPI::prefetchEntities(materialInformation);
    }
    // Remembers which materials the model answered for, so that the loop at the end can find
    // groups that got none.
    std::set<std::string> answered;
    for (const EntityInformation& item : materialInformation) {
        const std::unique_ptr<EntityMaterial> entity = EntityAPI::read<EntityMaterial>(item);
        if (!entity)
            throw std::runtime_error("Unable to load material: " + item.getEntityName());
        answered.insert(item.getEntityName());
        const EntityProperties& properties = entity->getProperties();
        const std::string type = valueOr<EntityPropertiesSelection>(properties, "Material type", std::string("Volumetric"));
        // A metal's numbers are not used; those of a volumetric material must make a stable simulation.
        const bool isVolumetric = type == "Volumetric";
        // For volumetric materials the value goes through numberOr with a lower limit of 0 and the
        // material's name for the message; other types take the value as it stands. Missing
        // properties count as 1.
        const auto positive = [&](const char* name) {
            return isVolumetric ? numberOr(properties, name, 1.0, 0, item.getEntityName(), true)
                                : valueOr<EntityPropertiesDouble>(properties, name, 1.0);
        };
        SimulationSetup::Material material{
            item.getEntityName(),
            type,
            positive("Permittivity (relative)"),
            positive("Permeability (relative)"),
            isVolumetric ? numberOr(properties, "Conductivity", 0.0, 0, item.getEntityName())
                         : valueOr<EntityPropertiesDouble>(properties, "Conductivity", 0.0),
            {}};
        const double materialPriority = valueOr<EntityPropertiesDouble>(properties, "Mesh priority", 0.0);
        for (EntityGeometry* shape : groups[item.getEntityName()]) {
            const std::unique_ptr<EntityFacetData> faces = readFacets(facets, shape->getFacetsStorageObjectID());
            if (!faces)
                throw std::runtime_error("Unable to load facets for shape: " + shape->getName());
            const auto place = listed.find(shape->getName());
            // The priorities of material and shape add up, so a material at 10 with a shape at 2
            // gives 12, and a missing one counts as 0. Shapes of one material can thus still be
            // ranked against each other.
            material.shapes.push_back(
                {shape->getName(),
                 materialPriority + valueOr<EntityPropertiesDouble>(shape->getProperties(), "Mesh priority", 0.0),
                 faces->getNodeVector(), faces->getTriangleList(),
                 place == listed.end() ? listed.size() : place->second});
        }
        m_setup.materials.push_back(std::move(material));
    }
    // A material without an answer would otherwise drop its shapes silently. Calling front() is
    // valid here: the first pass creates a group only together with a shape, and an empty one
    // could come only from the lookup in the loop above, whose name is already in `answered`.
    for (const auto& [name, members] : groups) {
        if (!answered.contains(name))
            throw std::runtime_error("Unknown material for shape: " + members.front()->getName());
    }
}

// Decides between a metal background and one with material values. Where the mesh has no mode or
// no material property, the defaults of the Background structure stay in force.
void FDTDSolver::readBackground()
{
    const EntityProperties& properties = m_mesh.getProperties();
    SimulationSetup::Background& background = m_setup.background;
    const std::optional<std::string> mode = findValue<EntityPropertiesSelection>(properties, "Background mode");
    // Comparing an empty optional with a text gives false, so a missing mode falls through to the
    // check below. "Field free" returns before the material is looked at, so an unreadable one
    // does not matter in that mode.
    if (mode == "Field free") {
        background.metal = true;
        return;
    }
    const auto* property = properties.getProperty<EntityPropertiesEntityList>("Background material");
    if (!mode || !property)
        return;
    EntityInformation information;
    std::unique_ptr<EntityMaterial> material;
    if (ModelServiceAPI::getEntityInformation(property->getValueName(), information))
        material = EntityAPI::read<EntityMaterial>(information);
    if (!material)
        throw std::runtime_error("Unable to load background material: " + property->getValueName());
    const EntityProperties& values = material->getProperties();
    const std::string type = valueOr<EntityPropertiesSelection>(values, "Material type", std::string());
    // Has the same effect as "Field free": only the metal flag is set, and the material's numbers
    // are not read.
    if (type == "PEC") {
        background.metal = true;
    } else if (type == "Volumetric") {
        background.permittivity = numberOr(values, "Permittivity (relative)", 1.0, 0, material->getName(), true);
        background.permeability = numberOr(values, "Permeability (relative)", 1.0, 0, material->getName(), true);
        background.conductivity = numberOr(values, "Conductivity", 0.0, 0, material->getName());
    }
}

} // namespace bv::fdtd
