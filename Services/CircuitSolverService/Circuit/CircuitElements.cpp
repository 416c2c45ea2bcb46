/*
 * Fills the simulated elements from their block entities and provides the values and connector
 * orders for their netlist lines. Constants register each element under its block's class name, so
 * that the factory table can create it. After creation, setupFromEntity copies the block's values,
 * and a block of another class leaves the element unchanged. Sources put their value together as
 * text, while transmission lines and subcircuits define their own order of nodes.
 */
#include "CircuitSolverService/Circuit/CircuitElements.h"

#include "BVBlockEntities/Circuits/BasicCircuitElements.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitVoltageSource.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace bv::circuits {

namespace {

// Gives null for a null block as well as for one of another class, so callers need just one check.
template <class Block>
const Block* as(const std::shared_ptr<EntityBlock>& block)
{
    return dynamic_cast<const Block*>(block.get());
}

std::string joined(const std::vector<std::string>& texts)
{
    std::string result;
    for (const std::string& text : texts)
        result += (result.empty() ? "" : " ") + text;
    return result;
}

// Registered while the library loads, before any netlist is built.
const CircuitElement::Registrar<BehavioralSource> behavioralSource("EntityBlockCircuitBehavioralSource");
// The constants exist for their constructors, which do the registration. Each string is the key
// that createFromClassName looks up, so it has to match the class name of the block exactly.
const CircuitElement::Registrar<Capacitor> capacitor("EntityBlockCircuitCapacitor");
const CircuitElement::Registrar<CurrentMeter> currentMeter("EntityBlockCircuitCurrentMeter");
const CircuitElement::Registrar<Diode> diode("EntityBlockCircuitDiode");
const CircuitElement::Registrar<Inductor> inductor("EntityBlockCircuitInductor");
const CircuitElement::Registrar<Resistor> resistor("EntityBlockCircuitResistor");
const CircuitElement::Registrar<CircuitElementSubcircuit> subcircuit("EntityBlockCircuitSubcircuit");
const CircuitElement::Registrar<TransmissionLine> transmissionLine("EntityBlockCircuitTransmissionLine");
const CircuitElement::Registrar<VoltageMeter> voltageMeter("EntityBlockCircuitVoltageMeter");
const CircuitElement::Registrar<VoltageSource> voltageSource("EntityBlockCircuitVoltageSource");

} // namespace

void Resistor::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    if (const auto* entity = as<EntityBlockCircuitResistor>(block))
        value = entity->getResistance();
}

void Capacitor::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    if (const auto* entity = as<EntityBlockCircuitCapacitor>(block))
        value = entity->getElementType();
}

void Inductor::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    if (const auto* entity = as<EntityBlockCircuitInductor>(block))
        value = entity->getElementType();
}

void VoltageSource::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    const auto* entity = as<EntityBlockCircuitVoltageSource>(block);
    if (!entity)
        return;
    voltage = entity->getVoltage();
    function = entity->getFunction();
    amplitude = entity->getAmplitude();
    // These functions take arguments, so function is rewritten as a call: "PULSE" with the
    // parameters 0, 5 and 1n becomes "PULSE(0 5 1n)". The bare name is saved in functionName and
    // used to fetch the parameters before function is overwritten. Other functions stay as the
    // entity gave them.
    if (function == "PULSE" || function == "SIN" || function == "EXP") {
        functionName = function;
        parameters = entity->getParameters(function);
        function = functionName + "(" + joined(parameters) + ")";
    }
}

// An expression that already names its quantity is used without its leading blanks, so "
// V=2*V(1)" becomes "V=2*V(1)". Otherwise the source type is put in front: type "I" and "V(1)/50"
// give "I = V(1)/50".
std::string BehavioralSource::getValue() const
{
    const size_t first = expression.find_first_not_of(" \t");
    if (first != std::string::npos) {
        const std::string trimmed = expression.substr(first);
        for (const char* start : {"V=", "V =", "I=", "I =", "v=", "v =", "i=", "i ="}) {
            if (trimmed.starts_with(start))
                return trimmed;
        }
    }
    return sourceType + " = " + expression;
}

void BehavioralSource::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    if (const auto* entity = as<EntityBlockCircuitBehavioralSource>(block)) {
        sourceType = entity->getSourceType();
        expression = entity->getExpression();
    }
}

std::vector<std::string> TransmissionLine::getPositivePoles() const
{
    return {pins::Positive1, pins::Positive2};
}

std::vector<std::string> TransmissionLine::getNegativePoles() const
{
    return {pins::Negative1, pins::Negative2};
}

// SPICE expects the two nodes of the first port and then those of the second. The inherited order
// would put both positive connectors first and so mix the ports.
std::vector<std::string> TransmissionLine::getAllPoles() const
{
    return {pins::Positive1, pins::Negative1, pins::Positive2, pins::Negative2};
}

void TransmissionLine::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    if (const auto* entity = as<EntityBlockCircuitTransmissionLine>(block)) {
        impedance = entity->getImpedance();
        transmissionDelay = entity->getTransmissionDelay();
    }
}

// The order must match the ports of the subcircuit's definition, since SPICE assigns nodes by
// position. Numbered connectors take precedence, then the stored terminal order, then the names of
// the wired connectors.
std::vector<std::string> CircuitElementSubcircuit::getAllPoles() const
{
    constexpr std::string_view numbered = "Connectable";
    std::vector<std::pair<int, std::string>> byNumber;
    for (const auto& [connector, connection] : getConnections()) {
        if (!connector.starts_with(numbered))
            continue;
        char* end = nullptr;
        const char* digits = connector.c_str() + numbered.size();
        // strtol reports an overflow only through errno and does not clear it, so an old value
        // would make a good number look too large.
        errno = 0;
        const long number = std::strtol(digits, &end, 10);
        const bool fits = end != digits && errno == 0 && number >= INT_MIN && number <= INT_MAX;
        // A missing or unusable number counts as 0, which keeps the connector in the list instead
        // of losing a node.
        byNumber.emplace_back(fits ? static_cast<int>(number) : 0, connector);
    }
    if (!byNumber.empty()) {
        // The map orders names as text, with "Connectable10" before "Connectable2"; sorting the
        // pairs puts 2 before 10. Equal numbers are ordered by name.
        std::sort(byNumber.begin(), byNumber.end());
        std::vector<std::string> poles;
        for (const auto& [number, connector] : byNumber)
            poles.push_back(connector);
        return poles;
    }
    // One wired terminal is enough to return the whole order, so unwired terminals keep their
    // place and the later ones do not move up.
    if (std::ranges::any_of(terminalOrder, [&](const std::string& name) { return getConnections().contains(name); }))
        return terminalOrder;
    std::vector<std::string> poles;
    // The fallback follows the map's alphabetical order and is empty if nothing is connected.
    for (const auto& [connector, connection] : getConnections())
        poles.push_back(connector);
    return poles;
}

void CircuitElementSubcircuit::setupFromEntity(const std::shared_ptr<EntityBlock>& block)
{
    const auto* entity = as<EntityBlockCircuitSubcircuit>(block);
    if (!entity)
        return;
    std::string name = entity->getSubcircuitName();
    // Removes the 9 characters of the folder, so "Circuits/Amp" becomes "Amp". The name is then
    // sanitized because subcircuit definitions are stored under sanitized names.
    if (name.starts_with("Circuits/"))
        name.erase(0, 9);
    subcircuitName = ElementNamingRegistry::sanitize(name);
    terminalOrder = entity->getOrderedTerminalNames();
}

} // namespace bv::circuits
