#pragma once

#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"
#include "CircuitSolverService/Netlist/NetlistGenerator.h"
#include "CircuitSolverService/Netlist/NodeAssigner.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class EntityBase;

namespace bv::circuits {

/// Turns the blocks and wires of a circuit into its netlist: elements, their names, the definitions of the
/// subcircuits it uses at any depth, the numbered nets and the lines.
class CircuitNetlistBuild {
public:
    CircuitNetlistBuild() : m_netlistGenerator(m_namingRegistry) {}

    /// Empty when the netlist cannot be made; `getLastError` then says why, if it is known.
    std::vector<std::string> build(const EntityBase& solver, ConnectionMap connections, const BlockMap& blocks,
                                   const std::string& circuitName);
    const std::string& getLastError() const { return m_lastError; }

    Circuit& getOrCreateCircuit(const std::string& name);
    void addCircuit(const std::string& name);
    void clearCircuits(const std::string& name);

    const ElementNamingRegistry& getNamingRegistry() const { return m_namingRegistry; }

    /// The key of a definition, from the subcircuit name that a block gives, and the path of its circuit.
    static std::string definitionKey(const std::string& subcircuitName);
    static std::string definitionPath(const std::string& subcircuitName);

private:
    /// Adds the elements of the blocks to the circuit, registered in the scope, with names below the prefix.
    void addElements(Circuit& circuit, const BlockMap& blocks, const std::string& scope, const std::string& namePrefix);
    /// Loads the definitions that the blocks use into the top circuit, those that they use in turn first.
    bool loadDefinitions(Circuit& top, Circuit& user, const BlockMap& blocks, std::vector<std::string>& loading);

    std::map<std::string, Circuit> m_circuits;
    ElementNamingRegistry m_namingRegistry;
    NetlistGenerator m_netlistGenerator;
    NodeAssigner m_nodeAssigner;
    /// The port names of the definitions that the current build has loaded.
    std::map<std::string, std::vector<std::string>> m_portLists;
    /// The circuit that each subcircuit name of the netlist stands for, by the name in lower case, as ngspice reads it.
    std::map<std::string, std::string> m_definitionPaths;
    std::string m_lastError;
};

} // namespace bv::circuits
