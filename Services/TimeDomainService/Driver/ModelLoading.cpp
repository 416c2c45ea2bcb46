/*
 * Turns the stored entities of a solver into the settings, mesh, ports, signals and monitors of a
 * run. loadModel fixes the order: the settings come first, because they name the mesh and bring in
 * the units that the later frequency conversions use. The other loaders read an entity by name,
 * check its kind and copy its properties into plain structures, so the entities themselves can go,
 * except for the mesh, which is kept. Unusable input leaves as an exception. Members are replaced
 * step by step, so after a throw the earlier steps have already taken effect.
 */
#include "TimeDomainService/Driver/MicroServiceInterfaceFITTDSolver.h"

#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/CartesianMeshes/EntityMeshCartesianData.h"
#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Solvers/EntitySignalType.h"
#include "BVModelEntities/Solvers/EntitySolverFITTD.h"
#include "BVModelEntities/Solvers/EntitySolverMonitor.h"
#include "BVModelEntities/Solvers/EntitySolverPort.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVServiceFoundation/Model/ModelComponent.h"
#include "BVSystem/Text/NumberText.h"
#include "TimeDomainService/Grid/CpuInfo.h"

#include <algorithm>
#include <stdexcept>

namespace bv::fittd {

namespace {

/// Reads a property of the expected type, whatever its group; a missing one names itself.
template <typename Kind>
const Kind& property(const EntityBase& entity, const std::string& name)
{
    // The reference comes from the entity's properties, so callers take the value out while the
    // entity is still alive.
    const Kind* found = entity.getProperties().getProperty<Kind>(name);
    if (!found)
        throw std::invalid_argument("The property \"" + name + "\" of " + entity.getName() + " is missing.");
    return *found;
}

/// A count from `least` on. An entity stored before its counts had ranges may hold any number; a number of time
/// steps or a sampling interval below 1 would run no step or record at another rate than asked.
int32_t count(const EntityBase& entity, const std::string& name, int32_t least)
{
    const int32_t value = property<EntityPropertiesInteger>(entity, name).getValue();
    // The bound itself is allowed: with `least` at 1, a stored 0 throws and a stored 1 passes.
    if (value < least)
        throw std::out_of_range("\"" + name + "\" of " + entity.getName() + " is " + std::to_string(value) +
                                "; it must be a whole number of at least " + std::to_string(least) + ".");
    return value;
}

// Moves ownership from the base type to the expected kind. Casting a null pointer gives null, so a
// name that could not be read ends in the same exception as an entity of another kind.
template <typename Kind>
std::unique_ptr<Kind> as(std::unique_ptr<EntityBase> entity, const std::string& name, const char* what)
{
    Kind* cast = dynamic_cast<Kind*>(entity.get());
    if (!cast)
        throw std::invalid_argument("The entity " + name + " is no " + what + ".");
    // Given up only after the cast has succeeded; when the throw above is taken, the argument
    // still owns the entity and destroys it.
    entity.release();
    return std::unique_ptr<Kind>(cast);
}

} // namespace

// Works in two steps: the name is resolved to an ID and a version, then exactly that version is
// read. An unknown name gives null rather than an exception, so callers have to test the result.
std::unique_ptr<EntityBase> MicroServiceInterfaceFITTDSolver::readEntityByName(const std::string& name)
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation(name, information))
        return nullptr;
    return EntityAPI::readEntityFromEntityIDandVersion(information.getEntityID(), information.getEntityVersion());
}

// Works on a copy of the value, so the caller keeps the number as entered and receives the
// converted one as the result; the unit text is written through the reference. Without units the
// number is returned unchanged and counts as Hz.
double MicroServiceInterfaceFITTDSolver::convertFrequency(double value, std::string& unit) const
{
    if (m_units)
        m_units->TurnToSIFrequency(value, unit);
    else
        unit = "Hz";
    return value;
}

void MicroServiceInterfaceFITTDSolver::loadModel(const std::string& solverName)
{
    m_settings = loadSettings(solverName);
    // A mesh made before the model changed would be solved silently; the mesher brings it up to date first, and says
    // why when it cannot.
    if (m_model && !m_model->updateCartesianMesh(m_settings.meshName))
        throw std::runtime_error("The mesh " + m_settings.meshName + " could not be updated; no results are stored");
    // Read after the update above, so that the mesh and the ID and version noted with it belong to
    // the updated state. The raw pointer that loadMesh returns is owned from here on.
    m_mesh.reset(loadMesh(m_settings.meshName));
    displayMessage("Mesh loaded successfully.\n");

    // Emptied first, because the loop appends; loading a second time would otherwise add to the
    // ports and signals of the first.
    m_signals.clear();
    m_ports.clear();
    for (const std::string& portName : ModelServiceAPI::getListOfFolderItems(solverName + "/Ports", false)) {
        PortProperties port = loadPort(portName);
        // A signal is read once per name. With two ports that both name S, the first port loads S
        // and the second finds it in the list, which still has one entry.
        const auto known = std::find_if(m_signals.begin(), m_signals.end(),
                                        [&](const SignalProperties& signal) { return signal.name == port.signalName; });
        if (known != m_signals.end()) {
            port.signal = *known;
        } else {
            m_signals.push_back(loadSignal(port.signalName));
            port.signal = m_signals.back();
        }
        m_ports.push_back(std::move(port));
    }
    displayMessage(std::to_string(m_ports.size()) + " port(s) loaded.\n");
    // A run without ports has no excitation and ends here, after the count of 0 has been
    // displayed.
    if (m_ports.empty())
        throw std::logic_error("At least one signal and port have to be defined.");
    // The list holds distinct names, so a second entry means that two ports name different
    // signals: S, S and T give a size of 2 and are refused.
    if (m_signals.size() > 1)
        throw std::invalid_argument("Only a single signal description can be used by all ports.");

    // Unlike the ports, the monitors may be absent: an empty folder just leaves the list empty.
    m_monitors.clear();
    for (const std::string& monitorName : ModelServiceAPI::getListOfFolderItems(solverName + "/Monitors", false))
        m_monitors.push_back(loadMonitor(monitorName));
    displayMessage(std::to_string(m_monitors.size()) + " monitor(s) loaded.\n");
}

SolverSettings MicroServiceInterfaceFITTDSolver::loadSettings(const std::string& solverName)
{
    // Has to happen before signals and monitors are loaded, as convertFrequency relies on it.
    // Units already held are kept on a later load; if the model has none, the pointer stays null
    // and frequencies count as Hz.
    if (!m_units) {
        if (auto* units = dynamic_cast<EntityUnits*>(readEntityByName("Units").release()))
            m_units.reset(units);
    }
    const auto solver = as<EntitySolverFITTD>(readEntityByName(solverName), solverName, "time-domain solver");
    SolverSettings settings;
    settings.debug = property<EntityPropertiesBoolean>(*solver, EntitySolverFITTD::GetPropertyNameDebug()).getValue();
    settings.dimension =
        property<EntityPropertiesSelection>(*solver, EntitySolverFITTD::GetPropertyNameDimension()).getValue();
    settings.meshName =
        property<EntityPropertiesEntityList>(*solver, EntitySolverFITTD::GetPropertyNameMesh()).getValueName();
    // Refused before loadModel asks for a mesh update or looks up a mesh under an empty name.
    if (settings.meshName.empty())
        throw std::invalid_argument("No mesh selected.");
    settings.timeSteps = count(*solver, EntitySolverFITTD::GetPropertyNameTimesteps(), 1);
    settings.simulatedVolume =
        property<EntityPropertiesSelection>(*solver, EntitySolverFITTD::GetPropertyNameVolumeSelection()).getValue();
    // Comes from the processor this runs on, not from the solver entity, so the same model can get
    // another width on another machine.
    settings.vectorisationWidth = CpuInfo::instance().getVectorWidth();
    return settings;
}

EntityMeshCartesianData* MicroServiceInterfaceFITTDSolver::loadMesh(const std::string& meshName)
{
    // The selected name is that of a parent item; the mesh data itself is the entity "Mesh" below
    // it. A missing entity and one of another kind both end in the exception below.
    std::unique_ptr<EntityBase> entity = readEntityByName(meshName + "/Mesh");
    auto* mesh = dynamic_cast<EntityMeshCartesianData*>(entity.get());
    if (!mesh)
        throw std::invalid_argument("The specified mesh is not a valid cartesian mesh : " + meshName + "\n");
    // Kept for storeDFTVectorResult, which ties its 3D data to this very version of the mesh. A 3D
    // result stored before a mesh was loaded would carry 0 for both.
    m_meshDataID = mesh->getEntityID();
    m_meshDataVersion = mesh->getEntityStorageVersion();
    // From here the caller owns the mesh; loadModel puts it into m_mesh at once.
    entity.release();
    return mesh;
}

// Takes over only the name of the signal. The signal's own properties are filled in by loadModel,
// which can reuse one that is already loaded.
PortProperties MicroServiceInterfaceFITTDSolver::loadPort(const std::string& portName)
{
    const auto port = as<EntitySolverPort>(readEntityByName(portName), portName, "port");
    const std::string signal =
        property<EntityPropertiesEntityList>(*port, EntitySolverPort::GetPropertyNameSignal()).getValueName();
    const std::string axis =
        property<EntityPropertiesSelection>(*port, EntitySolverPort::GetPropertyNameExcitationAxis()).getValue();
    const std::string target =
        property<EntityPropertiesSelection>(*port, EntitySolverPort::GetPropertyNameExcitationTarget()).getValue();
    PortProperties properties(port->getName(), target, axis, signal);
    // The coordinates are read for the free selection method alone; with another method the port
    // keeps what its constructor set.
    if (property<EntityPropertiesSelection>(*port, EntitySolverPort::GetPropertyNameSelectionMethod()).getValue() ==
        EntitySolverPort::GetValueSelectionMethodFree()) {
        const auto coordinate = [&](const std::string& name) {
            const int64_t value = property<EntityPropertiesInteger>(*port, name).getValue();
            // Tested while the value is still signed: -1 cast to uint64_t would become
            // 18446744073709551615.
            if (value < 0)
                throw std::out_of_range("The port " + portName + " has a negative " + name + ".");
            return static_cast<uint64_t>(value);
        };
        properties.setCoordinates(coordinate(EntitySolverPort::GetPropertyNameXCoordinate()),
                                  coordinate(EntitySolverPort::GetPropertyNameYCoordinate()),
                                  coordinate(EntitySolverPort::GetPropertyNameZCoordinate()));
    }
    return properties;
}

SignalProperties MicroServiceInterfaceFITTDSolver::loadSignal(const std::string& signalName)
{
    const auto signal = as<EntitySignalType>(readEntityByName(signalName), signalName, "signal type");
    SignalProperties properties;
    // The name asked for is kept, because loadModel compares it with the signal names of further
    // ports.
    properties.name = signalName;
    properties.excitationType =
        property<EntityPropertiesSelection>(*signal, EntitySignalType::GetPropertyNameExcitationType()).getValue();
    // Keeps both forms of a frequency: the number as entered, for messages, and the one in Hz, for
    // comparisons.
    const auto frequency = [&](const std::string& name) {
        FrequencyValue value;
        value.value = property<EntityPropertiesDouble>(*signal, name).getValue();
        value.valueInHz = convertFrequency(value.value, value.unit);
        return value;
    };
    properties.minimumFrequency = frequency(EntitySignalType::GetPropertyNameMinFrequency());
    properties.maximumFrequency = frequency(EntitySignalType::GetPropertyNameMaxFrequency());
    const std::pair<std::string, double> frequencies[] = {
        {EntitySignalType::GetPropertyNameMinFrequency(), properties.minimumFrequency.value},
        {EntitySignalType::GetPropertyNameMaxFrequency(), properties.maximumFrequency.value}};
    for (const auto& [name, value] : frequencies) {
        // Written as a negated comparison so that NaN is refused as well; NaN compares false with
        // everything and would slip through both band tests below. A minimum of 0 is allowed.
        if (!(value >= 0))
            throw std::out_of_range("\"" + name + "\" of " + signalName + " is " + NumberText::toText(value) +
                                    "; it must be at least 0.");
    }
    // Compared in Hz. Both limits pass through the same conversion, so equal entries stay exactly
    // equal and no tolerance is needed.
    if (properties.minimumFrequency.valueInHz == properties.maximumFrequency.valueInHz)
        throw std::logic_error("Signal " + signalName + " uses a 0 bandwidth.");
    // The pulse is built from the band's width, whose sign it does not see: 13 to 7 GHz would run as 7 to 13.
    if (properties.minimumFrequency.valueInHz > properties.maximumFrequency.valueInHz)
        throw std::logic_error("\"" + EntitySignalType::GetPropertyNameMaxFrequency() + "\" of " + signalName +
                               " is " + NumberText::toText(properties.maximumFrequency.value) + " " +
                               properties.maximumFrequency.unit + ", below its \"" +
                               EntitySignalType::GetPropertyNameMinFrequency() + "\" of " +
                               NumberText::toText(properties.minimumFrequency.value) + " " +
                               properties.minimumFrequency.unit + "; the band runs upwards.");
    return properties;
}

// The properties are read whatever domain or quantity is selected, so a monitor entity must have
// them all, the observation frequency and the time step included.
MonitorProperties MicroServiceInterfaceFITTDSolver::loadMonitor(const std::string& monitorName)
{
    const auto monitor = as<EntitySolverMonitor>(readEntityByName(monitorName), monitorName, "monitor");
    const auto selection = [&](const std::string& name) {
        return property<EntityPropertiesSelection>(*monitor, name).getValue();
    };
    MonitorProperties properties;
    properties.name = monitor->getName();
    properties.geometry = selection(EntitySolverMonitor::GetPropertyNameDoF());
    properties.domain = selection(EntitySolverMonitor::GetPropertyNameDomain());
    properties.fieldComponent = selection(EntitySolverMonitor::GetPropertyNameFieldComp());
    properties.filterFrequency.value =
        property<EntityPropertiesDouble>(*monitor, EntitySolverMonitor::GetPropertyNameObservFreq()).getValue();
    properties.filterFrequency.valueInHz =
        convertFrequency(properties.filterFrequency.value, properties.filterFrequency.unit);
    properties.quantity = selection(EntitySolverMonitor::GetPropertyNameQuantity());
    // A rate of 0 or less is refused by count, so the stored interval is at least 1.
    properties.samplingRate = count(*monitor, EntitySolverMonitor::GetPropertyNameMonitorFrequency(), 1);
    properties.observedVolume = selection(EntitySolverMonitor::GetPropertyNameVolume());
    properties.timeStep = static_cast<int32_t>(
        property<EntityPropertiesInteger>(*monitor, EntitySolverMonitor::GetPropertyNameObservedTimeStep()).getValue());
    return properties;
}

} // namespace bv::fittd
