#include "CircuitSolverService/Netlist/SimulationStrategy.h"

#include "BVCore/Logging/Log.h"
#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"
#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Circuit/CircuitElements.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"

#include <initializer_list>
#include <vector>

namespace bv::circuits {

namespace {

constexpr char failed[] = "failed";
constexpr char retrievalError[] = "Failed to retrieve one or more properties from the solver entity.";

const EntityPropertiesBase* lookUp(const EntityBase& solver, const char* name)
{
    return solver.getProperties().getProperty(name);
}

/// The values of string properties, or nothing when one is missing or of another kind.
std::optional<std::vector<std::string>> texts(const std::vector<const EntityPropertiesBase*>& properties)
{
    std::vector<std::string> values;
    for (const EntityPropertiesBase* property : properties) {
        const auto* text = dynamic_cast<const EntityPropertiesString*>(property);
        if (!text)
            return std::nullopt;
        values.push_back(text->getValue());
    }
    return values;
}

bool anyMissing(std::initializer_list<const EntityPropertiesBase*> properties)
{
    for (const EntityPropertiesBase* property : properties) {
        if (!property)
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<SimulationStrategy> SimulationStrategy::create(const std::string& simulationType)
{
    if (simulationType == ".dc")
        return std::make_unique<DCSimulationStrategy>();
    if (simulationType == ".TRAN")
        return std::make_unique<TRANSimulationStrategy>();
    return std::make_unique<ACSimulationStrategy>();
}

std::string ACSimulationStrategy::generateVoltageSourceValue(const VoltageSource& source) const
{
    return "DC 0 AC " + source.amplitude;
}

std::string ACSimulationStrategy::generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry&) const
{
    const EntityPropertiesBase* variation = lookUp(solver, "Variation");
    const EntityPropertiesBase* points = lookUp(solver, "Number of Points");
    const EntityPropertiesBase* start = lookUp(solver, "Starting Frequency");
    const EntityPropertiesBase* end = lookUp(solver, "Final Frequency");
    if (anyMissing({variation, points, start, end})) {
        BV_LOG_ERROR(retrievalError);
        return failed;
    }
    const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(variation);
    const std::optional<std::vector<std::string>> values = texts({points, start, end});
    if (!selection || !values) {
        BV_LOG_ERROR("One or more properties are not of the expected type.");
        return failed;
    }
    return ".ac " + selection->getValue() + " " + (*values)[0] + " " + (*values)[1] + " " + (*values)[2];
}

std::string DCSimulationStrategy::generateVoltageSourceValue(const VoltageSource& source) const
{
    return "DC " + source.voltage;
}

std::string DCSimulationStrategy::generateSimulationLine(const EntityBase& solver,
                                                         const ElementNamingRegistry& registry) const
{
    const auto* element = dynamic_cast<const EntityPropertiesEntityList*>(lookUp(solver, "Element"));
    if (!element) {
        BV_LOG_ERROR("Failed to retrieve the 'Elements' property from the solver entity.");
        return failed;
    }
    const std::string name = extractStringAfterDelimiter(element->getValueName(), '/', 2);
    if (name == failed) {
        BV_LOG_ERROR("No Element for DC Simulation found or selected!");
        return failed;
    }
    const std::string netlistName = registry.getNetlistName(name);

    const EntityPropertiesBase* from = lookUp(solver, "From");
    const EntityPropertiesBase* to = lookUp(solver, "To");
    const EntityPropertiesBase* step = lookUp(solver, "Step");
    if (anyMissing({from, to, step})) {
        BV_LOG_ERROR(retrievalError);
        return failed;
    }
    const std::optional<std::vector<std::string>> values = texts({from, to, step});
    if (!values) {
        BV_LOG_ERROR("One or more properties are not of type EntityPropertiesString.");
        return failed;
    }
    return ".dc " + netlistName + " " + (*values)[0] + " " + (*values)[1] + " " + (*values)[2];
}

std::string TRANSimulationStrategy::generateVoltageSourceValue(const VoltageSource& source) const
{
    return source.function.empty() ? "DC " + source.voltage : source.function;
}

std::string TRANSimulationStrategy::generateSimulationLine(const EntityBase& solver, const ElementNamingRegistry&) const
{
    const EntityPropertiesBase* duration = lookUp(solver, "Duration");
    const EntityPropertiesBase* steps = lookUp(solver, "TimeSteps");
    if (anyMissing({duration, steps})) {
        BV_LOG_ERROR(retrievalError);
        return failed;
    }
    const std::optional<std::vector<std::string>> values = texts({steps, duration});
    if (!values) {
        BV_LOG_ERROR("One or more properties are not of the expected type.");
        return failed;
    }
    return ".TRAN " + (*values)[0] + " " + (*values)[1];
}

} // namespace bv::circuits
