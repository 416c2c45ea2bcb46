#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class EntityBase;
class EntityFileText;
class EntityUnits;

namespace bv::circuits {

class BehavioralSource;
class Circuit;
class CircuitElement;
class ElementNamingRegistry;
class SimulationStrategy;
class VoltageSource;

/// What a value of a circuit measures: the unit that may follow it, and the project's unit in which a bare number is
/// given.
struct Quantity {
    const char* unit;
    double (EntityUnits::*scaleToSI)() const;

    static const Quantity resistance, capacitance, inductance, voltage, time, frequency, number;
};

/// Writes a circuit as the ngspice commands that load it line by line ("circbyline <line>"), run its analysis and
/// end it.
///
/// The user's values and circuit models reach ngspice's command interpreter, which would run backquoted text as a
/// shell command and a ".control" block as commands of its own. A netlist with such a line is refused as a whole.
class NetlistGenerator {
public:
    explicit NetlistGenerator(ElementNamingRegistry& registry) : m_registry(&registry) {}

    /// Empty when the netlist cannot be written; `getLastError` then tells the user why.
    std::vector<std::string> generate(const EntityBase& solver, Circuit& circuit);
    const std::string& getLastError() const { return m_lastError; }

    /// A value as the user typed it, with the property and the element or solver that it belongs to.
    struct Value {
        const std::string& text;
        const Quantity& quantity;
        const std::string& property;
        const std::string& owner;
    };
    /// The value as a plain number ("4.7uF" gives 4.7e-06, "10" in the project's kOhm 10000), or as an expression of
    /// the project's parameters in braces; `number` is what ngspice computes for either, absent only for an expression
    /// of a parameter whose value is not known.
    struct Converted {
        std::string text;
        std::optional<double> number;
    };
    /// Throws ValueRefused, which names the property and its owner, for a value that cannot be simulated as typed.
    Converted convert(const Value& value) const;
    std::string convertValue(const Value& value) const { return convert(value).text; }
    /// The project's units; none means SI.
    void setUnits(const EntityUnits* units) { m_units = units; }
    bool referencesParameter(const std::string& text) const;
    std::string wrapExpression(const std::string& text) const;
    static std::vector<std::string> splitModelText(const std::string& text);
    /// Empty when the lines of a model text (splitModelText) are .MODEL cards, subcircuits, their continuations and
    /// comments, or when one of them is unsafe (findUnsafeContent), which the netlist's own check reports; else the
    /// first line that is none of these, which would add to the circuit.
    static std::string findModelTextFault(const std::vector<std::string>& lines);
    /// The names, in lower case, of the models and subcircuits that the lines of a model text define at its top level.
    static std::set<std::string> findDefinedModels(const std::vector<std::string>& lines);
    /// The name that the element's line gives its model: the model's own, where its text defines it, or else the one
    /// model that the text defines. Throws ValueRefused for a text that defines none, or several and not that one.
    static std::string findModelCard(const std::vector<std::string>& lines, const CircuitElement& element);
    /// What the expressions of a circuit may name, as the user typed it, and what the netlist calls it.
    struct ExpressionNames {
        /// The nets, in lower case, as ngspice compares them.
        std::set<std::string> nets;
        /// The node of each label, by the label's name: "M-1" is the node M_1.
        std::map<std::string, std::string> labels;
        /// The element of each current, by the user's name and by its lower-case netlist name; empty for an element
        /// whose current ngspice does not give.
        std::map<std::string, std::string> currents;
    };
    /// A behavioural source's value ("V = 1k5*V(3V3)") with its numbers as plain numbers ("V = 1500*V(3V3)") and, when
    /// `names` are given, the nets and currents as the netlist calls them ("V(M-1)*I(V1)" as "V(M_1)*I(V_V1)"); throws
    /// ValueRefused, naming its "Expression", for an empty one, a number that is none, or a net or current that the
    /// circuit does not have.
    static std::string readBehavioralValue(const BehavioralSource& source, const std::string& owner,
                                           const ExpressionNames* names = nullptr);
    /// Why ngspice must not be given the line, or empty when it may.
    static std::string findUnsafeContent(const std::string& line);

    void setParameterNames(std::set<std::string> names) { m_parameterNames = std::move(names); }
    /// A parameter with its value, as the project's parameters give it.
    void setParameter(const std::string& name, double value)
    {
        m_parameterNames.insert(name);
        m_parameterValues[name] = value;
    }

private:
    /// A meter wired between two nets.
    struct MeterProbe {
        /// That on its positive pole first.
        std::vector<std::string> nodes;
        /// The meter's own name.
        std::string meter;
        /// A current meter's source of 0 V.
        std::string name;
    };
    struct Output {
        std::vector<std::string>& lines;
        std::set<std::string>& writtenModels;
        /// The meters of the simulated circuit; none inside a subcircuit definition.
        std::vector<MeterProbe>* voltageProbes;
        std::vector<MeterProbe>* currentProbes;
        /// The meters of a subcircuit definition.
        std::vector<MeterProbe>* definitionMeters;
        /// What the expressions of the circuit being written may name.
        const ExpressionNames& names;
    };

    void appendCircuitElementLines(CircuitElement* element, const SimulationStrategy& strategy,
                                   const EntityUnits* units, Output output);
    std::string getElementLineStart(const CircuitElement& element, const std::string& modelType);
    std::string getNodeList(const CircuitElement& element) const;
    /// Throws ValueRefused for a meter that is not wired between two nets.
    static MeterProbe createMeterProbe(const CircuitElement& element);
    /// Where a circuit lies in the simulated one: its instance path as ngspice writes it ("x_a.x_b."), the user's
    /// ("A/B/"), and the outer nets of its terminals.
    struct Scope {
        std::string path;
        std::string shown;
        std::map<std::string, std::string> ports;
        /// The nodes of the instances' open pins, as ngspice names them, and which pin of which instance each is.
        std::map<std::string, std::string> openPins;
    };
    /// Gives the meters inside the circuit's subcircuit instances, and inside theirs, their curves: a current meter's
    /// by its source's name, a voltage meter's by a probe appended to the lines.
    void measureInsideInstances(const Circuit& circuit, const Circuit& top,
                                const std::map<std::string, std::vector<MeterProbe>>& definitionMeters,
                                const Scope& scope, std::vector<std::string>& lines);
    /// The nets that the circuit's elements are wired to and the ground, its labels, and the currents of its elements.
    static ExpressionNames namesOf(const Circuit& circuit);
    /// Names the current meters of the circuit and of its definitions, whose currents expressions may name.
    static void nameCurrentMeters(Circuit& circuit);
    /// A V(...) or I(...) of an expression as the netlist calls what it names.
    static std::string renameProbe(const std::string& probe, const ExpressionNames& names, const std::string& owner,
                                   const std::string& typed);
    /// The nodes of its netlist line, in their order.
    static std::vector<std::string> getNodes(const CircuitElement& element);
    std::shared_ptr<EntityFileText> getModelEntity(const std::string& folder, const std::string& name);
    static std::string getCircuitModelType(const std::shared_ptr<EntityFileText>& model);
    static std::string getCircuitModelText(const std::shared_ptr<EntityFileText>& model);
    void readParameters(std::vector<std::string>& lines);
    std::unique_ptr<EntityUnits> readUnits() const;

    /// The power of ten of the project's unit of the quantity.
    /// The expression with each of its numbers read as a value is; throws ValueRefused for a number that is none.
    /// `unit` may follow each number, as in "2V5"; with `keepsProbes`, what V(...) and I(...) name is kept as it is.
    static std::string readNumbersOf(const std::string& expression, const Value& value, std::string_view unit = {},
                                     bool keepsProbes = false);
    int projectExponent(const Quantity& quantity) const;
    void appendSourceValues(VoltageSource& source, const SimulationStrategy& strategy) const;
    void writeNetlist(const EntityBase& solver, Circuit& circuit, std::vector<std::string>& lines);

    ElementNamingRegistry* m_registry;
    const EntityUnits* m_units = nullptr;
    std::set<std::string> m_parameterNames;
    std::map<std::string, double> m_parameterValues;
    /// The circuit models that the netlist being written has read, by folder and name.
    std::map<std::string, std::shared_ptr<EntityFileText>> m_models;
    /// The names of the circuit models of the netlist being written, by their lower-case spelling.
    std::map<std::string, std::string> m_modelNames;
    std::string m_lastError;
};

} // namespace bv::circuits
