#include "CircuitSolverService/Netlist/NetlistGenerator.h"

#include "BVBlockEntities/Circuits/EntityBlockCircuitVoltageSource.h"
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"
#include "BVModelAPI/ModelServiceAPI.h"
#include "BVModelEntities/Files/EntityFileText.h"
#include "BVModelEntities/General/EntityBinaryData.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"
#include "BVModelEntities/Setup/EntityParameter.h"
#include "BVModelEntities/Setup/EntityUnits.h"
#include "BVModelEntities/Storage/EntityAPI.h"
#include "BVSystem/Text/NumberText.h"
#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Circuit/CircuitElements.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"
#include "CircuitSolverService/Netlist/SimulationStrategy.h"
#include "CircuitSolverService/Netlist/SpiceExpression.h"
#include "CircuitSolverService/Netlist/SpiceValue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bv::circuits {

namespace {

constexpr char command[] = "circbyline ";
constexpr char subcircuitModelType[] = "SUBCKT";
constexpr char blanks[] = " \t\r\n";

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isWordCharacter(char character)
{
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

/// Where the V(...) or I(...) that begins at the index ends, past its ")", or npos when none begins there.
size_t findProbeEnd(const std::string& expression, size_t index)
{
    const char character = expression[index];
    const bool isProbe = character == 'V' || character == 'v' || character == 'I' || character == 'i';
    if (!isProbe || (index > 0 && (isWordCharacter(expression[index - 1]) || expression[index - 1] == '.')))
        return std::string::npos;
    const size_t bracket = expression.find_first_not_of(" \t", index + 1);
    if (bracket == std::string::npos || expression[bracket] != '(')
        return std::string::npos;
    const size_t closing = expression.find(')', bracket);
    return closing == std::string::npos ? expression.size() : closing + 1;
}

bool isBraced(const std::string& text)
{
    return !text.empty() && text.front() == '{' && text.back() == '}';
}

/// Why an expression would be read otherwise than it was typed: a comma between digits outside every bracket, as in
/// "{1,5*R}" or "V=1,5*V(a)", is a decimal comma. Inside a bracket a comma separates the arguments of a function.
std::string findDecimalComma(const std::string& expression)
{
    int depth = 0;
    for (size_t index = 0; index < expression.size(); ++index) {
        const char character = expression[index];
        if (character == '(') {
            ++depth;
        } else if (character == ')') {
            --depth;
        } else if (character == ',' && depth <= 0 && index > 0 && index + 1 < expression.size() &&
                   std::isdigit(static_cast<unsigned char>(expression[index - 1])) &&
                   std::isdigit(static_cast<unsigned char>(expression[index + 1]))) {
            std::string pointed = expression;
            pointed[index] = '.';
            return "uses a decimal comma; write " + pointed + " instead of " + expression;
        }
    }
    return {};
}

/// The quantities of the arguments of each function of time, in their order.
const std::map<std::string, std::vector<const Quantity*>>& functionArguments()
{
    static const std::map<std::string, std::vector<const Quantity*>> arguments = {
        {"PULSE",
         {&Quantity::voltage, &Quantity::voltage, &Quantity::time, &Quantity::time, &Quantity::time, &Quantity::time,
          &Quantity::time, &Quantity::number}},
        {"SIN",
         {&Quantity::voltage, &Quantity::voltage, &Quantity::frequency, &Quantity::time, &Quantity::number,
          &Quantity::number}},
        {"EXP",
         {&Quantity::voltage, &Quantity::voltage, &Quantity::time, &Quantity::time, &Quantity::time, &Quantity::time}}};
    return arguments;
}

/// Refuses the arguments of a function of time that ngspice would run otherwise than they read, beside the negative
/// durations refused one by one: in place of some zeros ngspice puts defaults of its own (the time step, the whole
/// run, one period per run), and a fall that begins before its rise, or a period shorter than its pulse, gives a curve
/// that no setting describes. The numbers are in SI units; an argument whose number is not known before the run (an
/// expression of parameters that ngspice computes) is not checked.
void refuseMisreadArguments(const std::string& function, const std::vector<std::string>& names,
                            const std::vector<std::string>& texts, const std::vector<std::optional<double>>& numbers,
                            const std::string& owner)
{
    const auto known = [&](size_t index) { return index < numbers.size() && numbers[index].has_value(); };
    const auto refuse = [&](size_t index, const std::string& problem) {
        throw ValueRefused::about(names.at(index), owner, texts.at(index), problem);
    };
    if (function == "EXP") {
        constexpr size_t riseDelay = 2, riseConstant = 3, fallDelay = 4, fallConstant = 5;
        for (const size_t constant : {riseConstant, fallConstant}) {
            if (known(constant) && *numbers[constant] == 0)
                refuse(constant, "is 0 s, in whose place ngspice would take the time step");
        }
        if (known(riseDelay) && known(fallDelay) && *numbers[fallDelay] <= *numbers[riseDelay])
            refuse(fallDelay, "does not lie after the \"" + names.at(riseDelay) + "\" of " +
                                  NumberText::toGeneral(*numbers[riseDelay]) +
                                  " s; the fall would begin before the rise has happened");
    } else if (function == "PULSE") {
        constexpr size_t rise = 3, fall = 4, width = 5, period = 6;
        if (known(width) && *numbers[width] == 0)
            refuse(width, "is 0 s, in whose place ngspice would hold the pulse to the end of the run");
        if (known(rise) && known(fall) && known(width) && known(period) && *numbers[period] > 0) {
            const double pulse = *numbers[rise] + *numbers[width] + *numbers[fall];
            if (*numbers[period] < pulse)
                refuse(period, "is shorter than the pulse it repeats (rise, width and fall take " +
                                   NumberText::toGeneral(pulse) + " s)");
        }
    } else if (function == "SIN") {
        constexpr size_t frequency = 2;
        if (known(frequency) && *numbers[frequency] == 0)
            refuse(frequency, "is 0 Hz, in whose place ngspice would put one period over the whole run");
    }
}

} // namespace

const Quantity Quantity::resistance{"Ohm", &EntityUnits::getScaleToSIResistance};
const Quantity Quantity::capacitance{"F", &EntityUnits::getScaleToSICapacitance};
const Quantity Quantity::inductance{"H", &EntityUnits::getScaleToSIInductance};
const Quantity Quantity::voltage{"V", &EntityUnits::getScaleToSIVoltage};
const Quantity Quantity::time{"s", &EntityUnits::getScaleToSITime};
const Quantity Quantity::frequency{"Hz", &EntityUnits::getScaleToSIFrequency};
const Quantity Quantity::number{"", nullptr};

std::string NetlistGenerator::findUnsafeContent(const std::string& line)
{
    if (line.find('`') != std::string::npos)
        return "a backquote";
    if (line.find(';') != std::string::npos)
        return "a semicolon";
    if (line.find_first_of("\r\n") != std::string::npos || line.find('\0') != std::string::npos)
        return "a line break";
    // ngspice runs what follows "*#" as a control command, wherever the line, or its continuation, begins.
    if (line.find("*#") != std::string::npos)
        return "a control line (\"*#\")";
    // Only the dot commands of a circuit description; others, such as .control or .include, would run commands or
    // read files of the server.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] != '.')
        return {};
    const size_t end = line.find_first_of(" \t(", first);
    const std::string word = ElementNamingRegistry::toLower(line.substr(first, end - first));
    static const std::set<std::string> allowed = {".model", ".subckt", ".ends", ".param", ".func",
                                                  ".probe", ".ac",     ".dc",   ".tran"};
    return allowed.contains(word) ? std::string() : "the command " + word;
}

std::vector<std::string> NetlistGenerator::generate(const EntityBase& solver, Circuit& circuit)
{
    m_lastError.clear();
    m_models.clear();
    m_modelNames.clear();
    m_parameterNames.clear();
    m_parameterValues.clear();
    std::vector<std::string> lines = {std::string(command) + "*Test"};
    const std::unique_ptr<EntityUnits> units = readUnits();
    m_units = units.get();
    try {
        writeNetlist(solver, circuit, lines);
    } catch (const std::exception& error) {
        // A value that ngspice cannot read, or would read otherwise than it was typed; the run reports it.
        m_lastError = error.what();
    }
    m_units = nullptr;
    if (!m_lastError.empty())
        return {};
    return lines;
}

void NetlistGenerator::writeNetlist(const EntityBase& solver, Circuit& circuit, std::vector<std::string>& lines)
{
    readParameters(lines);
    if (!m_lastError.empty())
        return;

    const EntityPropertiesBase* type = solver.getProperties().getProperty("Simulation Type");
    if (!type) {
        BV_LOG_ERROR("Simulation Type property not found in solver entity");
        m_lastError = "The solver has no simulation type.";
        return;
    }
    const auto* selection = dynamic_cast<const EntityPropertiesSelection*>(type);
    if (!selection) {
        BV_LOG_ERROR("Simulation Type property is not of type Selection");
        m_lastError = "The simulation type of the solver is not a selection.";
        return;
    }
    const std::unique_ptr<SimulationStrategy> strategy = SimulationStrategy::create(selection->getValue());

    std::set<std::string> writtenModels;
    std::vector<MeterProbe> voltageProbes, currentProbes;
    nameCurrentMeters(circuit);
    const ExpressionNames names = namesOf(circuit);
    for (auto& [id, element] : circuit.elements)
        appendCircuitElementLines(element.get(), *strategy, m_units,
                                  {lines, writtenModels, &voltageProbes, &currentProbes, nullptr, names});

    for (const MeterProbe& probe : currentProbes)
        lines.push_back(command + probe.name + " " + probe.nodes[0] + " " + probe.nodes[1] + " 0");

    const std::string analysis = strategy->generateSimulationLine(solver, *m_registry, *this);
    if (analysis == "failed") {
        BV_LOG_ERROR("Failed creating simulation line");
        m_lastError = "The analysis settings of the solver are incomplete.";
        return;
    }
    lines.push_back(command + analysis);
    for (const MeterProbe& probe : voltageProbes) {
        std::string nodes;
        for (const std::string& node : probe.nodes)
            nodes += (nodes.empty() ? "" : ",") + node;
        lines.push_back(std::string(command) + ".probe vd(" + nodes + ")");
    }
    // The branch current of every voltage source is recorded without a probe; a probe would record it twice.

    std::map<std::string, std::vector<MeterProbe>> definitionMeters;
    for (auto& [name, definition] : circuit.subcircuits) {
        std::string header = std::string(command) + ".SUBCKT " + name;
        for (const std::string& node : definition->portNodes)
            header += " " + node;
        lines.push_back(header);
        std::set<std::string> definitionModels;
        const ExpressionNames definitionNames = namesOf(*definition);
        for (auto& [id, element] : definition->elements)
            appendCircuitElementLines(
                element.get(), *strategy, m_units,
                {lines, definitionModels, nullptr, nullptr, &definitionMeters[name], definitionNames});
        lines.push_back(std::string(command) + ".ENDS " + name);
    }
    measureInsideInstances(circuit, circuit, definitionMeters, {}, lines);

    for (const std::string& line : lines) {
        const std::string reason = findUnsafeContent(line.substr(std::char_traits<char>::length(command)));
        if (!reason.empty()) {
            m_lastError = "The netlist line \"" + line.substr(std::char_traits<char>::length(command)) + "\" holds " +
                          reason + ", which a circuit must not contain.";
            return;
        }
    }

    for (const char* closing : {".Control", "run", "echo \"Simulation Completed!\"", ".endc", ".end"})
        lines.push_back(std::string(command) + closing);
}

void NetlistGenerator::readParameters(std::vector<std::string>& lines)
{
    const UIDList ids = ModelServiceAPI::getIDsOfFolderItemsOfType("Parameters", "EntityParameter", true);
    if (ids.empty())
        return;
    std::list<EntityInformation> parameters;
    ModelServiceAPI::getEntityInformation(ids, parameters);
    for (const EntityInformation& information : parameters) {
        const std::unique_ptr<EntityParameter> parameter = EntityAPI::read<EntityParameter>(information);
        if (!parameter)
            continue;
        const std::string& fullName = information.getEntityName();
        const std::string name =
            fullName.substr(fullName.find_last_of('/') == std::string::npos ? 0 : fullName.find_last_of('/') + 1);
        // The name is written into the netlist as it is, so it must be one that ngspice reads as a name.
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) ||
            !std::ranges::all_of(name, isWordCharacter)) {
            m_lastError = "The parameter \"" + name +
                          "\" cannot be used in a circuit: its name may hold only letters, digits and \"_\", and "
                          "must not begin with a digit.";
            return;
        }
        const double value = parameter->getNumericValue();
        if (!std::isfinite(value)) {
            m_lastError = "The parameter \"" + name + "\" has no finite value.";
            return;
        }
        m_parameterNames.insert(name);
        m_parameterValues[name] = value;
        lines.push_back(std::string(command) + ".param " + name + "=" + SpiceValue::toText(value));
    }
}

std::unique_ptr<EntityUnits> NetlistGenerator::readUnits() const
{
    EntityInformation information;
    if (!ModelServiceAPI::getEntityInformation("Units", information))
        return nullptr;
    std::unique_ptr<EntityUnits> units = EntityAPI::read<EntityUnits>(information);
    if (!units)
        BV_LOG_ERROR("Failed to load Units entity");
    return units;
}

void NetlistGenerator::appendCircuitElementLines(CircuitElement* element, const SimulationStrategy& strategy,
                                                 const EntityUnits*, Output output)
{
    if (!element)
        return;
    const std::string type = element->getTypeName();
    if (type == "VoltageMeter") {
        MeterProbe probe = createMeterProbe(*element);
        if (output.voltageProbes) {
            // ngspice names the probe's vector "vd_<node>:<node>"; its curve takes the meter's name, as a current
            // meter's does. Of two meters across the same nodes, the first names it: a probe written twice would
            // stop ngspice at a singular matrix.
            const std::string vector = "vd_" + probe.nodes[0] + ":" + probe.nodes[1];
            if (m_registry->getNetlistToCustom().contains(ElementNamingRegistry::toLower(vector)))
                return;
            m_registry->registerMapping(element->getName(), vector, "");
            output.voltageProbes->push_back(std::move(probe));
        } else if (output.definitionMeters) {
            output.definitionMeters->push_back(std::move(probe));
        }
        return;
    }
    if (type == "CurrentMeter") {
        // A source of 0 V is SPICE's ideal ammeter: ngspice records its branch current, and it adds nothing to the
        // loop, where a resistor of 0 would become 1 mOhm.
        MeterProbe probe = createMeterProbe(*element);
        probe.name = element->getNetlistName();
        if (output.currentProbes) {
            m_registry->registerMapping(element->getName(), probe.name, "");
            output.currentProbes->push_back(std::move(probe));
        } else {
            output.lines.push_back(command + probe.name + " " + probe.nodes[0] + " " + probe.nodes[1] + " 0");
            if (output.definitionMeters)
                output.definitionMeters->push_back(std::move(probe));
        }
        return;
    }

    // Its nodes would be joined to nothing else, and ngspice would stop at the singular matrix.
    if (element->getConnections().empty())
        throw ValueRefused(element->getName() + " is not wired: connect it to the circuit or remove it.");

    // Only a diode takes its circuit from a model. On any other element's line the model's name would stand where
    // its value does, and the value that the user sees would not be simulated.
    const bool hasModel = !element->getModelName().empty() && element->getModelName() != "failed";
    if (hasModel && type != "Diode")
        throw ValueRefused(element->getName() + " has the circuit model " + element->getModelName() +
                           " in its \"ModelSelection\", which only a diode can take: choose none there.");

    std::string modelType;
    std::string modelCard;
    std::vector<std::string> modelLines;
    if (!hasModel) {
        element->setModelName({});
    } else {
        const std::shared_ptr<EntityFileText> model = getModelEntity(element->getFolderName(), element->getModelName());
        if (!model)
            throw ValueRefused("The circuit model " + element->getModelName() + " of " + element->getName() +
                               " is not in the project's \"Circuit Models/" + element->getFolderName() +
                               "\": choose it again in \"ModelSelection\".");
        modelType = getCircuitModelType(model);
        const std::vector<std::string> text = splitModelText(getCircuitModelText(model));
        modelCard = findModelCard(text, *element);
        // ngspice reads model names without regard to case, and gives every element of such names the first card.
        const auto [named, isNew] =
            m_modelNames.try_emplace(ElementNamingRegistry::toLower(modelCard), element->getModelName());
        if (!isNew && named->second != element->getModelName())
            throw ValueRefused("The circuit models " + named->second + " and " + element->getModelName() +
                               " cannot both be simulated: both define the model " + modelCard +
                               ", as the simulator reads names without regard to case, and it would take the first "
                               "for both. Rename the model in one of them so that their names differ in letters or "
                               "digits.");
        if (!output.writtenModels.contains(element->getModelName())) {
            modelLines = text;
            if (const std::string fault = findModelTextFault(modelLines); !fault.empty())
                throw std::runtime_error("The circuit model " + element->getModelName() + " of " + element->getName() +
                                         " holds " + fault + ": a model holds only .MODEL cards and subcircuits.");
        }
        output.writtenModels.insert(element->getModelName());
    }

    // ngspice knows no diode without its model, and would say only that the line has no valid model name.
    if (type == "Diode" && element->getModelName().empty())
        throw ValueRefused(element->getName() +
                           " has no circuit model: choose one in its \"ModelSelection\" or remove the diode.");

    // An open pole has a node of its own, which a label of the same name would join to its net.
    const std::vector<std::string> poles = element->getAllPoles();
    const std::vector<std::string> nodes = getNodes(*element);
    for (size_t position = 0; position < poles.size() && position < nodes.size(); ++position) {
        if (element->getConnections().contains(poles[position]) ||
            !output.names.nets.contains(ElementNamingRegistry::toLower(nodes[position])))
            continue;
        std::string label = nodes[position];
        for (const auto& [text, node] : output.names.labels)
            if (ElementNamingRegistry::toLower(node) == ElementNamingRegistry::toLower(nodes[position]))
                label = text;
        throw ValueRefused("The label \"" + label + "\" names the node " + nodes[position] +
                           ", which the simulator gives the open pole " + poles[position] + " of " +
                           element->getName() + ": rename the label, or wire the pole.");
    }

    const std::string& owner = element->getName();
    const auto value = [&](const std::string& text, const Quantity& quantity, const std::string& property) {
        return convertValue({text, quantity, property, owner});
    };
    std::string line = getElementLineStart(*element, modelType) + getNodeList(*element);
    if (type == "VoltageSource") {
        auto* source = dynamic_cast<VoltageSource*>(element);
        if (!source) {
            BV_LOG_ERROR("Failed to cast CircuitElement to VoltageSource");
            return;
        }
        appendSourceValues(*source, strategy);
        line += strategy.generateVoltageSourceValue(*source);
    } else if (!modelType.empty()) {
        line += modelCard;
    } else if (type == "BehavioralSource") {
        line += readBehavioralValue(dynamic_cast<const BehavioralSource&>(*element), owner, &output.names);
    } else if (type == "Subcircuit") {
        line += element->getValue();
    } else if (type == "Capacitor") {
        line += value(element->getValue(), Quantity::capacitance, "Capacity");
    } else if (type == "Inductor") {
        line += value(element->getValue(), Quantity::inductance, "Inductance");
    } else if (type == "Resistor") {
        const Converted resistance = convert({element->getValue(), Quantity::resistance, "Resistance", owner});
        if (resistance.number == 0.0)
            throw ValueRefused::about(
                "Resistance", owner, element->getValue(),
                "is zero, in whose place ngspice would put 1 mOhm; join the two nets with a wire instead");
        line += resistance.text;
    } else if (const auto* lineElement = dynamic_cast<const TransmissionLine*>(element)) {
        const Converted impedance =
            convert({lineElement->impedance, Quantity::resistance, "Characteristic Impedance", owner});
        if (impedance.number && *impedance.number <= 0)
            throw ValueRefused::about("Characteristic Impedance", owner, lineElement->impedance, "is not above 0 Ohm");
        // ngspice takes a negative delay without a word and delays nothing.
        const Converted delay = convert({lineElement->transmissionDelay, Quantity::time, "Transmission Delay", owner});
        if (delay.number && *delay.number < 0)
            throw ValueRefused::about("Transmission Delay", owner, lineElement->transmissionDelay, "is below 0 s");
        line += "Z0=" + impedance.text + " TD=" + delay.text;
    } else {
        if (const std::string comma = findDecimalComma(element->getValue()); !comma.empty())
            throw ValueRefused::about("Value", owner, element->getValue(), comma);
        line += wrapExpression(element->getValue());
    }
    output.lines.push_back(line);
    output.lines.insert(output.lines.end(), modelLines.begin(), modelLines.end());
}

void NetlistGenerator::appendSourceValues(VoltageSource& source, const SimulationStrategy& strategy) const
{
    // Only what the analysis writes is read: the amplitude in AC, the function of time in a transient.
    const std::string& owner = source.getName();
    if (dynamic_cast<const ACSimulationStrategy*>(&strategy)) {
        source.amplitude = convertValue({source.amplitude, Quantity::voltage, "AC-Amplitude", owner});
        return;
    }
    const bool hasFunction = !source.functionName.empty() && !source.parameters.empty();
    if (!dynamic_cast<const TRANSimulationStrategy*>(&strategy) || !hasFunction) {
        source.voltage = convertValue({source.voltage, Quantity::voltage, "DC-Voltage", owner});
        return;
    }
    const auto found = functionArguments().find(source.functionName);
    const std::vector<std::string> names = EntityBlockCircuitVoltageSource::getParameterNames(source.functionName);
    std::string arguments;
    std::vector<std::optional<double>> numbers;
    for (size_t index = 0; index < source.parameters.size(); ++index) {
        const Quantity& quantity = found != functionArguments().end() && index < found->second.size()
                                       ? *found->second[index]
                                       : Quantity::number;
        const std::string name = index < names.size() ? names[index] : "argument " + std::to_string(index + 1);
        const Converted argument = convert({source.parameters[index], quantity, name, owner});
        if (name == "Number of Pulses" && argument.number &&
            (*argument.number < 0 || *argument.number != std::floor(*argument.number)))
            throw ValueRefused::about(name, owner, source.parameters[index], "is not a whole number of at least 0");
        // A pulse that falls, lasts or repeats in negative time is run by ngspice as another pulse, or as none; an
        // exponential with a negative time constant grows without end.
        static const std::set<std::pair<std::string, std::string>> durations = {
            {"PULSE", "Rise time"}, {"PULSE", "Fall time"},        {"PULSE", "Pulse width"},
            {"PULSE", "Period"},    {"EXP", "Rise time constant"}, {"EXP", "Fall time constant"}};
        if (durations.contains({source.functionName, name}) && argument.number && *argument.number < 0)
            throw ValueRefused::about(name, owner, source.parameters[index], "is below 0 s");
        arguments += (arguments.empty() ? "" : " ") + argument.text;
        numbers.push_back(argument.number);
    }
    refuseMisreadArguments(source.functionName, names, source.parameters, numbers, owner);
    source.function = source.functionName + "(" + arguments + ")";
}

std::string NetlistGenerator::getElementLineStart(const CircuitElement& element, const std::string& modelType)
{
    const std::string name =
        modelType == subcircuitModelType ? m_registry->getNextIndexedName("X") : element.getNetlistName();
    return command + name + " ";
}

std::vector<std::string> NetlistGenerator::getNodes(const CircuitElement& element)
{
    // Every pole is written, once per connector: a missing node would make ngspice read the value as one, and
    // simulate another circuit. An open pole gets a node of its own.
    std::vector<std::string> nodes;
    size_t position = 1;
    for (const std::string& pole : element.getAllPoles()) {
        const auto found = element.getConnections().find(pole);
        if (found == element.getConnections().end() || found->second.nodeName.empty())
            nodes.push_back("nc_" + element.getNetlistName() + "_" + std::to_string(position));
        else
            nodes.push_back(found->second.nodeName);
        ++position;
    }
    return nodes;
}

NetlistGenerator::ExpressionNames NetlistGenerator::namesOf(const Circuit& circuit)
{
    ExpressionNames names{{"0"}, circuit.labelNodes, {}};
    // ngspice gives the current through an element of two poles; a meter of voltage carries none, and what flows
    // into a subcircuit or a line is measured by a current meter in its wire.
    static const std::set<std::string> twoPoles = {"Resistor",      "Capacitor",        "Inductor",    "Diode",
                                                   "VoltageSource", "BehavioralSource", "CurrentMeter"};
    for (const auto& [id, element] : circuit.elements) {
        for (const auto& [pole, connection] : element->getConnections())
            if (!connection.nodeName.empty())
                names.nets.insert(ElementNamingRegistry::toLower(connection.nodeName));
        const bool hasCurrent = twoPoles.contains(element->getTypeName()) && !element->getNetlistName().empty();
        names.currents[element->getName()] = hasCurrent ? element->getNetlistName() : std::string();
        if (hasCurrent)
            names.currents[ElementNamingRegistry::toLower(element->getNetlistName())] = element->getNetlistName();
    }
    return names;
}

void NetlistGenerator::nameCurrentMeters(Circuit& circuit)
{
    // In the order in which their lines are written: the circuit's, then each definition's.
    int counter = 1;
    const auto name = [&](Circuit& scope) {
        for (auto& [id, element] : scope.elements)
            if (element->getTypeName() == "CurrentMeter")
                element->setNetlistName("Vmeter" + std::to_string(counter++));
    };
    name(circuit);
    for (auto& [key, definition] : circuit.subcircuits)
        name(*definition);
}

std::string NetlistGenerator::getNodeList(const CircuitElement& element) const
{
    std::string nodes;
    for (const std::string& node : getNodes(element))
        nodes += node + " ";
    return nodes;
}

NetlistGenerator::MeterProbe NetlistGenerator::createMeterProbe(const CircuitElement& element)
{
    // A meter measures between two nets. With one pole open, or both on one net, a voltage meter has nothing to
    // read, and a current meter no loop to be part of; each is refused by its name before ngspice sees it.
    MeterProbe probe;
    probe.meter = element.getName();
    std::string open;
    for (const char* pole : {"positivePole", "negativePole"}) {
        const auto found = element.getConnections().find(pole);
        if (found != element.getConnections().end() && !found->second.nodeName.empty())
            probe.nodes.push_back(found->second.nodeName);
        else
            open = pole == std::string("positivePole") ? "positive" : "negative";
    }
    if (probe.nodes.empty())
        throw ValueRefused(probe.meter + " is not wired: connect it to the circuit or remove it.");
    if (!open.empty())
        throw ValueRefused(probe.meter + " is not wired at its " + open +
                           " pole: connect it to the circuit or remove it.");
    if (probe.nodes[0] == probe.nodes[1])
        throw ValueRefused(probe.meter + " has both poles on the net " + probe.nodes[0] +
                           ", so it measures nothing: wire its poles to two nets or remove it.");
    return probe;
}

void NetlistGenerator::measureInsideInstances(const Circuit& circuit, const Circuit& top,
                                              const std::map<std::string, std::vector<MeterProbe>>& definitionMeters,
                                              const Scope& scope, std::vector<std::string>& lines)
{
    // ngspice names what lies inside an instance by the instances from the top down: the node 3 of X_B inside X_A
    // is "x_a.x_b.3", its source Vmeter1 "v.x_a.x_b.vmeter1". A definition's terminals are the nets of the instance's
    // pins, and "0" is the ground everywhere. The curves are named by the user's names, "A/B/CM1".
    const auto flattened = [](const Scope& where, const std::string& node) {
        if (node == "0")
            return node;
        const auto port = where.ports.find(node);
        return port != where.ports.end() ? port->second : where.path + node;
    };
    for (const auto& [id, element] : circuit.elements) {
        const auto* instance = dynamic_cast<const CircuitElementSubcircuit*>(element.get());
        const auto definition = instance ? top.subcircuits.find(instance->subcircuitName) : top.subcircuits.end();
        if (definition == top.subcircuits.end())
            continue;
        const std::string path = scope.shown + instance->getName();
        Scope inner{scope.path + ElementNamingRegistry::toLower(instance->getNetlistName()) + ".",
                    path + "/",
                    {},
                    scope.openPins};
        const std::vector<std::string> pins = getNodes(*instance);
        const std::vector<std::string> poles = instance->getAllPoles();
        for (size_t position = 0; position < pins.size() && position < poles.size(); ++position) {
            if (!instance->getConnections().contains(poles[position]))
                inner.openPins.emplace(flattened(scope, pins[position]), "the pin " + poles[position] + " of " + path);
        }
        size_t position = 0;
        for (const std::string& port : definition->second->portNodes) {
            if (position < pins.size())
                inner.ports.emplace(port, flattened(scope, pins[position]));
            ++position;
        }
        static const std::vector<MeterProbe> none;
        const auto found = definitionMeters.find(definition->first);
        for (const MeterProbe& meter : found != definitionMeters.end() ? found->second : none) {
            const std::string positive = flattened(inner, meter.nodes[0]);
            const std::string negative = flattened(inner, meter.nodes[1]);
            // The instance's wiring joins the meter's poles, as a wire between them would at top level, where such a
            // meter is refused: a voltage meter would read 0 V and say nothing, and ngspice stops at a current
            // meter's source shorted so.
            // A pole on an open pin of the instance, as an open pole at top level, which is refused likewise: a voltage
            // meter would read what no wire brings there, and a current meter lies in a loop that is not closed.
            for (const std::string& pole : {positive, negative}) {
                if (const auto open = inner.openPins.find(pole); open != inner.openPins.end())
                    throw ValueRefused(inner.shown + meter.meter + " is wired to " + open->second +
                                       ", which is open, so it measures nothing there: wire that pin or remove the "
                                       "meter.");
            }
            if (positive == negative) {
                throw ValueRefused(inner.shown + meter.meter + " has both poles on the net " + positive + " where " +
                                   path + " is wired, so it measures nothing there: wire the pins of " + path +
                                   " to two nets or remove the meter.");
            }
            if (!meter.name.empty()) {
                m_registry->registerMapping(inner.shown + meter.meter,
                                            "v." + inner.path + ElementNamingRegistry::toLower(meter.name), "");
                continue;
            }
            const std::string vector = ElementNamingRegistry::toLower("vd_" + positive + ":" + negative);
            if (m_registry->getNetlistToCustom().contains(vector))
                continue;
            m_registry->registerMapping(inner.shown + meter.meter, vector, "");
            lines.push_back(std::string(command) + ".probe vd(" + positive + "," + negative + ")");
        }
        measureInsideInstances(*definition->second, top, definitionMeters, inner, lines);
    }
}

std::shared_ptr<EntityFileText> NetlistGenerator::getModelEntity(const std::string& folder, const std::string& name)
{
    const std::string key = folder + "/" + name;
    auto found = m_models.find(key);
    if (found == m_models.end())
        found = m_models.emplace(key, BlockEntityHandler().getCircuitModel(folder, name)).first;
    if (!found->second)
        BV_LOG_ERROR("No CircuitModelEntity found with name: " + name);
    return found->second;
}

std::string NetlistGenerator::getCircuitModelType(const std::shared_ptr<EntityFileText>& model)
{
    if (!model) {
        BV_LOG_ERROR("No Circuit model type found: EntityFileText is null");
        return {};
    }
    const auto* type = model->getProperties().getProperty<EntityPropertiesString>("ModelType");
    return type ? type->getValue() : std::string();
}

std::string NetlistGenerator::getCircuitModelText(const std::shared_ptr<EntityFileText>& model)
{
    if (!model) {
        BV_LOG_ERROR("No Circuit model text found: EntityFileText is null");
        return {};
    }
    const std::shared_ptr<EntityBinaryData> data = model->getDataEntity();
    if (!data)
        return {};
    return std::string(data->getData().begin(), data->getData().end());
}

std::string NetlistGenerator::findModelTextFault(const std::vector<std::string>& lines)
{
    const auto cardOf = [](const std::string& line) {
        return std::string_view(line).substr(std::min(line.size(), sizeof command - 1));
    };
    // A text with a line that would run something is refused with the whole netlist, which says why.
    for (const std::string& line : lines)
        if (!findUnsafeContent(std::string(cardOf(line))).empty())
            return {};
    int depth = 0;
    for (const std::string& line : lines) {
        const std::string_view card = cardOf(line);
        const size_t first = card.find_first_not_of(" \t");
        if (first == std::string_view::npos || card[first] == '*' || card[first] == '+')
            continue;
        const size_t end = card.find_first_of(" \t(", first);
        const std::string word = ElementNamingRegistry::toLower(std::string(card.substr(first, end - first)));
        if (word == ".subckt")
            ++depth;
        else if (word == ".ends")
            --depth;
        // Inside a subcircuit its elements; outside, only what defines a model.
        else if (depth <= 0 && word != ".model")
            return "the line \"" + std::string(card) + "\"";
    }
    return {};
}

std::string NetlistGenerator::findModelCard(const std::vector<std::string>& lines, const CircuitElement& element)
{
    // A model kept under another name than its text gives it, as a file offered to the library is ("clamp.lib"
    // holding ".MODEL DClamp D(...)"), is the one model that its text defines. ngspice would find no model of the
    // kept name and say only that the line has no valid model name.
    const std::set<std::string> defined = findDefinedModels(lines);
    if (defined.contains(ElementNamingRegistry::toLower(element.getModelName())))
        return element.getModelName();
    if (defined.size() == 1)
        return *defined.begin();
    std::string names;
    for (const std::string& name : defined)
        names += (names.empty() ? "" : ", ") + name;
    throw ValueRefused(
        "The circuit model " + element.getModelName() + " of " + element.getName() +
        (defined.empty() ? " defines no model" : " defines several models (" + names + "), and none of its own name") +
        ": the simulator would find no model for " + element.getName() +
        ". Name the model as its text does, or mend the text.");
}

std::set<std::string> NetlistGenerator::findDefinedModels(const std::vector<std::string>& lines)
{
    std::set<std::string> names;
    int depth = 0;
    for (const std::string& line : lines) {
        const std::string card =
            ElementNamingRegistry::toLower(trimmed(line.starts_with(command) ? line.substr(sizeof command - 1) : line));
        const size_t end = card.find_first_of(" \t(");
        const std::string word = card.substr(0, end);
        const size_t first = end == std::string::npos ? std::string::npos : card.find_first_not_of(" \t", end);
        const std::string name =
            first == std::string::npos ? std::string() : card.substr(first, card.find_first_of(" \t(", first) - first);
        if (word == ".subckt" && depth++ == 0 && !name.empty())
            names.insert(name);
        else if (word == ".ends")
            --depth;
        else if (word == ".model" && depth == 0 && !name.empty())
            names.insert(name);
    }
    return names;
}

std::vector<std::string> NetlistGenerator::splitModelText(const std::string& text)
{
    std::vector<std::string> lines;
    size_t position = 0;
    while (std::optional<std::string_view> piece = String::nextLine(text, position)) {
        // The line end of a file written elsewhere.
        if (piece->ends_with('\r'))
            piece->remove_suffix(1);
        if (!piece->empty())
            lines.push_back(command + std::string(*piece));
    }
    return lines;
}

std::string NetlistGenerator::readNumbersOf(const std::string& expression, const Value& value, std::string_view unit,
                                            bool keepsProbes)
{
    // ngspice reads the numbers of an expression as SPICE does, "1k5" as 1k and "1M" as milli; each is read as a
    // value is and written as a plain number. A number begins with a digit, or a point before one, that does not
    // continue a name ("R2"), and runs over the letters of its scale and a sign after its exponent's "e".
    const auto isDigit = [](char character) { return std::isdigit(static_cast<unsigned char>(character)) != 0; };
    std::string result;
    size_t index = 0;
    while (index < expression.size()) {
        const char character = expression[index];
        const bool continuesName =
            index > 0 && (isWordCharacter(expression[index - 1]) || expression[index - 1] == '.');
        // What V(...) and I(...) name are nets and sources, such as a net labelled 3V3, not numbers.
        if (const size_t end = keepsProbes ? findProbeEnd(expression, index) : std::string::npos;
            end != std::string::npos) {
            result += expression.substr(index, end - index);
            index = end;
            continue;
        }
        const bool startsNumber =
            isDigit(character) || (character == '.' && index + 1 < expression.size() && isDigit(expression[index + 1]));
        if (!startsNumber || continuesName) {
            result += character;
            ++index;
            continue;
        }
        size_t end = index;
        while (end < expression.size()) {
            const auto next = static_cast<unsigned char>(expression[end]);
            const bool inMantissa = std::all_of(expression.begin() + static_cast<std::ptrdiff_t>(index),
                                                expression.begin() + static_cast<std::ptrdiff_t>(end) - 1,
                                                [&](char c) { return isDigit(c) || c == '.'; });
            const bool isExponentSign = (next == '+' || next == '-') && end > index + 1 &&
                                        (expression[end - 1] == 'e' || expression[end - 1] == 'E') && inMantissa &&
                                        end + 1 < expression.size() && isDigit(expression[end + 1]);
            if (!std::isalnum(next) && next != '.' && next < 0x80 && !isExponentSign)
                break;
            ++end;
        }
        const std::string number = expression.substr(index, end - index);
        const SpiceValue read = SpiceValue::read(number, unit);
        if (!read.value)
            throw ValueRefused::about(value.property, value.owner, value.text,
                                      "holds the number \"" + number + "\", which " + read.problem);
        result += SpiceValue::toText(*read.value);
        index = end;
    }
    return result;
}

std::string NetlistGenerator::readBehavioralValue(const BehavioralSource& source, const std::string& owner,
                                                  const ExpressionNames* names)
{
    // The value is "V = <expression>" or "I = <expression>", as the element makes it. ngspice computes the expression
    // in volts or amperes, whatever the project's units, from the voltages of nets and the currents of sources.
    const std::string typed = trimmed(source.expression);
    const std::string property = "Expression";
    if (const std::string comma = findDecimalComma(typed); !comma.empty())
        throw ValueRefused::about(property, owner, typed, comma);
    const std::string value = source.getValue();
    // A text that would run something is refused with the whole netlist, which says why.
    if (!findUnsafeContent(value).empty())
        return value;
    const size_t equals = value.find('=');
    const std::string expression = trimmed(equals == std::string::npos ? value : value.substr(equals + 1));
    if (expression.empty())
        throw ValueRefused::about(property, owner, typed, "gives no expression after its \"=\"");
    // The nets and currents as the netlist calls them. ngspice takes a net that the circuit lacks for a new one that
    // nothing drives, and gives up on the floating net with no word of the expression.
    std::string renamed;
    for (size_t index = 0; index < expression.size();) {
        const size_t end = names ? findProbeEnd(expression, index) : std::string::npos;
        if (end == std::string::npos) {
            renamed += expression[index++];
            continue;
        }
        renamed += renameProbe(expression.substr(index, end - index), *names, owner, typed);
        index = end;
    }
    const std::string prefix = equals == std::string::npos ? std::string() : value.substr(0, equals + 1) + " ";
    const std::string kind = ElementNamingRegistry::toLower(trimmed(prefix).substr(0, 1));
    return prefix + readNumbersOf(renamed, {typed, Quantity::number, property, owner}, kind == "i" ? "A" : "V", true);
}

std::string NetlistGenerator::renameProbe(const std::string& probe, const ExpressionNames& names,
                                          const std::string& owner, const std::string& typed)
{
    const size_t open = probe.find('(');
    if (probe.back() != ')')
        return probe;
    const auto refuse = [&](const std::string& problem) {
        throw ValueRefused::about("Expression", owner, typed, problem);
    };
    const std::string inside = probe.substr(open + 1, probe.size() - open - 2);
    if (probe.front() == 'I' || probe.front() == 'i') {
        const std::string name = trimmed(inside);
        auto found = names.currents.find(name);
        if (found == names.currents.end())
            found = names.currents.find(ElementNamingRegistry::toLower(name));
        if (found == names.currents.end())
            refuse("names the current of \"" + name +
                   "\", which is no element of the circuit; I(...) takes the name of a source, a current meter or "
                   "another element of two poles");
        if (found->second.empty())
            refuse("names the current of \"" + name +
                   "\", which the simulator does not give; wire a current meter where the current flows and name it");
        return probe.substr(0, open + 1) + found->second + ")";
    }
    // One net, or two separated by a comma; a label is the net of its node, however the netlist spells it.
    std::string nodes;
    size_t start = 0;
    do {
        const size_t comma = std::min(inside.find(',', start), inside.size());
        const std::string net = trimmed(inside.substr(start, comma - start));
        std::string node = net;
        if (!names.nets.contains(ElementNamingRegistry::toLower(net))) {
            const auto label = names.labels.find(net);
            if (label == names.labels.end())
                refuse("names the net \"" + net + "\", which the circuit does not have");
            node = label->second;
        }
        nodes += (nodes.empty() ? "" : ",") + node;
        start = comma + 1;
    } while (start <= inside.size());
    return probe.substr(0, open + 1) + nodes + ")";
}

bool NetlistGenerator::referencesParameter(const std::string& text) const
{
    if (isBraced(text))
        return true;
    for (const std::string& name : m_parameterNames) {
        for (size_t found = text.find(name); found != std::string::npos; found = text.find(name, found + 1)) {
            const bool startsWord = found == 0 || !isWordCharacter(text[found - 1]);
            const size_t after = found + name.size();
            const bool endsWord = after >= text.size() || !isWordCharacter(text[after]);
            if (startsWord && endsWord)
                return true;
        }
    }
    return false;
}

std::string NetlistGenerator::wrapExpression(const std::string& text) const
{
    return referencesParameter(text) && !isBraced(text) ? "{" + text + "}" : text;
}

int NetlistGenerator::projectExponent(const Quantity& quantity) const
{
    if (!m_units || !quantity.scaleToSI)
        return 0;
    const double scale = (m_units->*quantity.scaleToSI)();
    const int exponent = static_cast<int>(std::lround(std::log10(scale)));
    // Every unit of these quantities is a power of ten of its SI unit.
    if (std::abs(std::pow(10.0, exponent) / scale - 1) > 1e-9)
        throw std::invalid_argument("The project's unit of " + std::string(quantity.unit) + " is no power of ten.");
    return exponent;
}

NetlistGenerator::Converted NetlistGenerator::convert(const Value& value) const
{
    const std::string text = trimmed(value.text);
    const int exponent = projectExponent(value.quantity);
    if (!text.empty() && referencesParameter(text)) {
        const std::string expression = trimmed(isBraced(text) ? text.substr(1, text.size() - 2) : text);
        if (expression.empty())
            throw ValueRefused::about(value.property, value.owner, value.text, "holds an empty expression");
        if (const std::string comma = findDecimalComma(expression); !comma.empty())
            throw ValueRefused::about(value.property, value.owner, value.text, comma);
        // The whole expression is in the project's unit: "Rload+1" in kOhm is (Rload+1) * 1e3, not Rload + 1000.
        const std::string read = readNumbersOf(expression, value);
        // The expression's number, as ngspice computes it, so that its range can be checked as a typed value's is.
        const SpiceExpression evaluated = SpiceExpression::evaluate(read, m_parameterValues, m_parameterNames);
        if (!evaluated.problem.empty())
            throw ValueRefused::about(value.property, value.owner, value.text, evaluated.problem);
        std::optional<double> number;
        if (evaluated.value)
            number = *evaluated.value * std::pow(10.0, exponent);
        return {exponent == 0 ? "{" + read + "}" : "{(" + read + ") * 1e" + std::to_string(exponent) + "}", number};
    }
    const SpiceValue read = SpiceValue::read(text, value.quantity.unit, exponent);
    if (!read.value)
        throw ValueRefused::about(value.property, value.owner, value.text, read.problem);
    return {SpiceValue::toText(*read.value), read.value};
}

} // namespace bv::circuits
