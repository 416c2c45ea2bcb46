#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class EntityBase;
class EntityFileText;
class EntityUnits;

namespace bv::circuits {

class Circuit;
class CircuitElement;
class ElementNamingRegistry;
class SimulationStrategy;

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

    /// A value text with units as ngspice reads it: "4.7uF" gives "4.7u", "10" with "kOhm" gives "10k".
    std::string convertValue(const std::string& value, const std::string& defaultUnit) const;
    static std::string getUnitMultiplier(const std::string& unit);
    bool referencesParameter(const std::string& text) const;
    std::string wrapExpression(const std::string& text) const;
    static std::vector<std::string> splitModelText(const std::string& text);
    /// Why ngspice must not be given the line, or empty when it may.
    static std::string findUnsafeContent(const std::string& line);

    void setParameterNames(std::set<std::string> names) { m_parameterNames = std::move(names); }

private:
    struct MeterProbe {
        std::vector<std::string> nodes;
        std::string name;
    };
    struct Output {
        std::vector<std::string>& lines;
        std::set<std::string>& writtenModels;
        std::vector<MeterProbe>* voltageProbes;
        std::vector<MeterProbe>* currentProbes;
        int& shuntCounter;
    };

    void appendCircuitElementLines(CircuitElement* element, const SimulationStrategy& strategy,
                                   const EntityUnits* units, Output output);
    std::string getElementLineStart(const CircuitElement& element, const std::string& modelType);
    std::string getNodeList(const CircuitElement& element) const;
    static MeterProbe createMeterProbe(const CircuitElement& element);
    std::shared_ptr<EntityFileText> getModelEntity(const std::string& folder, const std::string& name);
    static std::string getCircuitModelType(const std::shared_ptr<EntityFileText>& model);
    static std::string getCircuitModelText(const std::shared_ptr<EntityFileText>& model);
    void readParameters(std::vector<std::string>& lines);
    std::unique_ptr<EntityUnits> readUnits() const;

    ElementNamingRegistry* m_registry;
    std::set<std::string> m_parameterNames;
    /// The circuit models that the netlist being written has read, by folder and name.
    std::map<std::string, std::shared_ptr<EntityFileText>> m_models;
    std::string m_lastError;
};

} // namespace bv::circuits
