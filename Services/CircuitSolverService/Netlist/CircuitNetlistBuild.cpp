/*
 * Builds a netlist in stages: blocks become named elements, the definitions of the subcircuits in
 * use are loaded recursively, the nodes are assigned and the generator writes the lines. The build
 * first resets the naming registry, the port lists and the definition paths, which the stages then
 * fill and read. Elements must be added to a circuit before its definitions are loaded, because
 * loading looks them up to set their terminal order. A failure comes back as an empty result, with
 * the reason in m_lastError where one is known.
 */
#include "CircuitSolverService/Netlist/CircuitNetlistBuild.h"

#include "BVBlockEntities/Blocks/EntityBlock.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitSubcircuit.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"
#include "BVCore/Logging/Log.h"
#include "CircuitSolverService/Circuit/CircuitElements.h"
#include "CircuitSolverService/Editor/BlockEntityHandler.h"
#include "CircuitSolverService/Netlist/SpiceValue.h"

#include <algorithm>

namespace bv::circuits {

namespace {

constexpr char circuitsFolder[] = "Circuits/";

} // namespace

std::string CircuitNetlistBuild::definitionPath(const std::string& subcircuitName)
{
    // Both spellings of a name lead to one path: "Amp" and "Circuits/Amp" give "Circuits/Amp".
    return subcircuitName.starts_with(circuitsFolder) ? subcircuitName : circuitsFolder + subcircuitName;
}

std::string CircuitNetlistBuild::definitionKey(const std::string& subcircuitName)
{
    // 9 is the length of "Circuits/", which definitionPath guarantees at the front. "Circuits/Low
    // Pass" gives the key "Low_Pass".
    return ElementNamingRegistry::sanitize(definitionPath(subcircuitName).substr(9));
}

Circuit& CircuitNetlistBuild::getOrCreateCircuit(const std::string& name)
{
    // An existing circuit comes back with its contents. That is why addCircuit erases the entry
    // first when it needs an empty one.
    const auto [found, isNew] = m_circuits.try_emplace(name);
    if (isNew)
        found->second.setName(name);
    return found->second;
}

void CircuitNetlistBuild::addCircuit(const std::string& name)
{
    m_circuits.erase(name);
    getOrCreateCircuit(name);
}

void CircuitNetlistBuild::clearCircuits(const std::string& name)
{
    if (const auto found = m_circuits.find(name); found != m_circuits.end())
        found->second.getBlocksByClass().clear();
    // All circuits go, whatever the name given, and the node assigner is reset with them.
    m_circuits.clear();
    m_nodeAssigner.reset();
}

void CircuitNetlistBuild::addElements(Circuit& circuit, const BlockMap& blocks, const std::string& scope,
                                      const std::string& namePrefix)
{
    for (const auto& [id, block] : blocks) {
        // Every block is filed under its class, also one that yields no element and is skipped
        // below.
        circuit.addBlock(block->getClassName(), block);
        std::unique_ptr<CircuitElement> element = CircuitElement::createFromClassName(block->getClassName());
        if (!element)
            continue;
        element->setupFromEntity(block);
        // Meters get no netlist name and so take none from the scope. For the others, the prefix
        // keeps the registered names of different circuits apart, while registerElement drops it
        // from the spelling: "Circuits/Amp/R1" with the element prefix "R" becomes "R_R1" in the
        // scope "Amp".
        if (!element->isMeter())
            element->setNetlistName(m_namingRegistry.registerElement(namePrefix + block->getNameOnly(),
                                                                     element->getNetlistPrefix(), scope));
        element->setName(block->getNameOnly());
        if (const auto* circuitElement = dynamic_cast<const EntityBlockCircuitElement*>(block.get())) {
            element->setModelName(extractStringAfterDelimiter(circuitElement->getCircuitModel(), '/', 2));
            element->setFolderName(circuitElement->getFolderName());
        }
        // The block's ID is the key by which loadDefinitions later finds the element of an
        // instance.
        circuit.addElement(id, std::move(element));
    }
}

// Goes depth first: if the top circuit uses A and A uses B, B is added to the top circuit before
// A. All definitions end up in the top circuit, while the terminal order is set on the elements of
// the circuit that holds the instance. The loading list carries the keys from the top circuit down
// to the one being read.
bool CircuitNetlistBuild::loadDefinitions(Circuit& top, Circuit& user, const BlockMap& blocks,
                                          std::vector<std::string>& loading)
{
    for (const auto& [id, block] : blocks) {
        const auto* instance = dynamic_cast<const EntityBlockCircuitSubcircuit*>(block.get());
        if (!instance || instance->getSubcircuitName().empty())
            continue;
        const std::string path = definitionPath(instance->getSubcircuitName());
        const std::string key = definitionKey(instance->getSubcircuitName());
        // The netlist spells a circuit's name in letters, digits and "_", and ngspice reads it without regard to case:
        // two circuits whose names differ otherwise would become one definition, and one of them would never run.
        const auto [named, isNew] = m_definitionPaths.try_emplace(ElementNamingRegistry::toLower(key), path);
        // Meeting the same path again is normal, as with two instances of one circuit. Only a
        // second path for the same key is refused: "Circuits/Low Pass" and "Circuits/low_pass"
        // both come to "low_pass".
        if (!isNew && named->second != path) {
            m_lastError = "The circuits " + named->second + " and " + path +
                          " cannot both be simulated: the simulator would take them for one subcircuit, " + key +
                          ", as it reads names without regard to case and with \"_\" for other signs. Rename one of "
                          "them so that their names differ in letters or digits.";
            BV_LOG_ERROR(m_lastError);
            return false;
        }
        // A definition joins the top circuit only after everything inside it has loaded, so the
        // check for known definitions below would not stop a cycle and the recursion would not
        // end. If A uses B and B uses A, the list holds A and B when A turns up again.
        if (std::ranges::find(loading, key) != loading.end()) {
            m_lastError = "The circuit " + path + " contains itself as a subcircuit.";
            BV_LOG_ERROR(m_lastError);
            return false;
        }

        if (!top.subcircuits.contains(key)) {
            BlockEntityHandler reader;
            const BlockMap definitionBlocks = reader.findAllBlockEntitiesByBlockID(path);
            // ngspice would stop at an instance of a subcircuit that it has no definition of.
            if (definitionBlocks.empty()) {
                m_lastError = block->getNameOnly() + " is an instance of " + path +
                              ", which holds no circuit or is no longer in the project: draw the circuit there, or "
                              "remove the instance.";
                return false;
            }
            const ConnectionMap definitionWires = reader.findAllEntityBlockConnections(path);
            auto definition = std::make_shared<Circuit>();
            definition->setName(path);

            std::vector<EntityBlockCircuitSubcircuit::Port> terminals;
            for (const auto& [terminalID, terminalBlock] : definitionBlocks) {
                if (const auto* terminal = dynamic_cast<const EntityBlockCircuitTerminal*>(terminalBlock.get()))
                    terminals.push_back({terminal->getTerminalName(), terminalID});
            }
            // The list stays for the rest of the build, because later instances of this definition
            // skip the loading and still need its port order.
            std::vector<std::string>& ports = m_portLists[key];
            ports.clear();
            for (const EntityBlockCircuitSubcircuit::Port& port :
                 EntityBlockCircuitSubcircuit::arrangePorts(std::move(terminals)))
                ports.push_back(port.name);

            // With the key as scope, each definition can have its own "R_R1" without a number
            // added.
            addElements(*definition, definitionBlocks, key, path + "/");
            // Definitions used inside this one are loaded first, each once for the whole netlist.
            loading.push_back(key);
            const bool loaded = loadDefinitions(top, *definition, definitionBlocks, loading);
            // The key leaves the list even after a failure. A circuit used twice side by side is
            // therefore not mistaken for one that contains itself.
            loading.pop_back();
            if (!loaded)
                return false;
            // The recursive call has already set the terminal order on the instances inside this
            // definition, so it is in place when their nodes are assigned.
            m_nodeAssigner.assignSubcircuitNodes(*definition, definitionWires, definitionBlocks);
            top.addSubcircuit(key, definition);
        }

        // The order that the instance itself gives takes precedence; the port list of the
        // definition serves only when that is empty.
        std::vector<std::string> order = instance->getOrderedTerminalNames();
        if (order.empty() && m_portLists.contains(key))
            order = m_portLists[key];
        const auto element = user.elements.find(id);
        if (!order.empty() && element != user.elements.end()) {
            if (auto* subcircuit = dynamic_cast<CircuitElementSubcircuit*>(element->second.get()))
                subcircuit->terminalOrder = order;
        }
    }
    return true;
}

std::vector<std::string> CircuitNetlistBuild::build(const EntityBase& solver, ConnectionMap connections,
                                                    const BlockMap& blocks, const std::string& circuitName)
{
    m_lastError.clear();
    m_namingRegistry.reset();
    m_portLists.clear();
    // The circuit being built claims its own name first, so a subcircuit at another path that
    // would be spelt the same is refused.
    m_definitionPaths = {{ElementNamingRegistry::toLower(definitionKey(circuitName)), definitionPath(circuitName)}};
    Circuit& circuit = getOrCreateCircuit(circuitName);
    addElements(circuit, blocks, "", "");

    try {
        // Starting with the circuit's own key catches a use of itself at any depth.
        std::vector<std::string> loading = {definitionKey(circuitName)};
        if (!loadDefinitions(circuit, circuit, blocks, loading))
            return {};
        m_nodeAssigner.assignNodeNumbers(circuit, connections, blocks, circuitName, false);
    } catch (const ValueRefused& refusal) {
        // Nets that the netlist cannot keep apart as they are drawn; the run fails with the reason.
        m_lastError = refusal.what();
        return {};
    }
    std::vector<std::string> lines = m_netlistGenerator.generate(solver, circuit);
    // No lines means that the generator failed, so its reason is passed on.
    if (lines.empty())
        m_lastError = m_netlistGenerator.getLastError();
    return lines;
}

} // namespace bv::circuits
