/*
 * Builds electrical nets from drawn wires with a union-find over strings made of block id and
 * connector, then writes node names into the circuit. Ground flags, labels and final names are
 * each stored under a net's root key, so they are meaningful only when looked up through find. A
 * numbering runs in fixed stages: unite the ends of wires, unite the connectors of each junction
 * block, settle ground, collect label names, name the nets, and last hand the wires to the
 * circuit. All merging has to be over before the first root is kept, because a later unite could
 * make another key the root. The subcircuit variant runs the same stages and then reads the names
 * left in the shared maps to list its ports.
 */
#include "CircuitSolverService/Netlist/NodeAssigner.h"

#include "BVBlockEntities/Blocks/EntityBlockConnection.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitLabel.h"
#include "BVBlockEntities/Circuits/EntityBlockCircuitTerminal.h"
#include "BVCore/Logging/Log.h"
#include "CircuitSolverService/Circuit/Circuit.h"
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"
#include "CircuitSolverService/Netlist/SpiceValue.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

namespace bv::circuits {

namespace {

constexpr char labelPole[] = "flagPole";
constexpr char terminalPin[] = "pin";

// The name of a net as a label gives it, before a number may have to stand in for it.
std::string labelText(const std::string& label)
{
    // A label without a slash is taken whole. With one, the extracted part is used unless it is
    // empty or the marker "failed", in which case the whole label stands.
    std::string text = label;
    if (label.find('/') != std::string::npos) {
        const std::string part = extractStringAfterDelimiter(label, '/', 2);
        if (part != "failed" && !part.empty())
            text = part;
    }
    return text;
}

// Takes the text from the first "(" to the last ")", so "V(a(b))" gives "a(b)". "()" gives an
// empty string, which callers must tell apart from nullopt, the result for a text such as "a)b("
// that has no such pair.
std::optional<std::string> bracketed(const std::string& text)
{
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    return text.substr(open + 1, close - open - 1);
}

} // namespace

// The same block and connector must give the same key wherever a net is looked up, so every key is
// built here; block 12 with connector "pin" gives "12:pin".
std::string NodeAssigner::makeKey(UID blockID, const std::string& connector)
{
    return std::to_string(blockID) + ":" + connector;
}

bool NodeAssigner::isJunctionConnector(const std::string& connector)
{
    const std::string part = extractStringAfterDelimiter(connector, '/', 2);
    return part.size() >= 9 && part.find("Connector") != std::string::npos;
}

// A key seen for the first time becomes a net of its own, so even a lookup adds an entry to
// m_parent. That is how a terminal with no wire still gets a node.
std::string NodeAssigner::find(const std::string& key)
{
    if (!m_parent.contains(key)) {
        m_parent[key] = key;
        m_heights[key] = 0;
    }
    std::string root = key;
    while (m_parent[root] != root)
        root = m_parent[root];
    // Points every key on the walked path straight at the root, which shortens later lookups. The
    // next key is saved first because the assignment overwrites the link to it. Heights are not
    // lowered here, so they are upper bounds from then on.
    for (std::string current = key; current != root;) {
        std::string next = m_parent[current];
        m_parent[current] = root;
        current = std::move(next);
    }
    return root;
}

// Joins two nets and carries their marks over to the surviving root. Callers may therefore mark a
// net before or after it grows, as long as they mark the root that find returns.
void NodeAssigner::unite(const std::string& a, const std::string& b)
{
    const std::string ra = find(a), rb = find(b);
    if (ra == rb)
        return;
    // The lower tree goes under the higher one, and only a tie makes the result one higher. Which
    // key ends up as root thus depends on the shapes of the trees, not on the order of the
    // arguments.
    if (m_heights[ra] < m_heights[rb]) {
        m_parent[ra] = rb;
    } else if (m_heights[rb] < m_heights[ra]) {
        m_parent[rb] = ra;
    } else {
        m_parent[rb] = ra;
        ++m_heights[ra];
    }
    const std::string root = find(a);
    if (m_groundRoots[ra] || m_groundRoots[rb])
        m_groundRoots[root] = true;
    // Copies are taken before the root's entry is written. When both nets carry a label, the one
    // of the first argument stays; an empty label never replaces a filled one.
    const std::string labelA = m_labels[ra], labelB = m_labels[rb];
    if (!labelA.empty())
        m_labels[root] = labelA;
    else if (!labelB.empty())
        m_labels[root] = labelB;
}

// The counter restarts at 1 because "0" is reserved for ground. The maps have to be emptied
// together, since they all refer to the same root keys.
void NodeAssigner::reset()
{
    m_nextNodeNumber = 1;
    m_parent.clear();
    m_heights.clear();
    m_groundRoots.clear();
    m_labels.clear();
    m_nodeNames.clear();
}

// With labels "1" and "3" in the set, successive calls give "2", "4" and "5". The counter moves
// past skipped numbers too, so none is tried twice within a numbering.
std::string NodeAssigner::nextNumber(const std::set<std::string>& labelNames)
{
    // A net labelled "2" keeps that name, so the automatic numbers pass over it.
    std::string number;
    do
        number = std::to_string(m_nextNodeNumber++);
    while (labelNames.contains(number));
    return number;
}

// Brackets are stripped before the name is cleaned, so "V(out)" is named from "out". Empty
// brackets name nothing and get a number, and so does "0" on a port net, which would otherwise tie
// the port to global ground.
std::string NodeAssigner::nameFromLabel(const std::string& label, bool isPort, const std::set<std::string>& labelNames)
{
    std::string text = labelText(label);
    if (const std::optional<std::string> inside = bracketed(text)) {
        if (inside->empty())
            return nextNumber(labelNames);
        text = *inside;
    }
    if (isPort && text == "0")
        return nextNumber(labelNames);
    return ElementNamingRegistry::sanitize(text);
}

void NodeAssigner::assignNodeNumbers(Circuit& circuit, const ConnectionMap& connections, const BlockMap& blocks,
                                     const std::string& circuitName, bool isSubcircuit)
{
    reset();

    // Records what a wire end says about its net: a ground connector flags it, and a label's pole
    // names it. A label pole on a block that is not a label entity gives that block's own name. A
    // later label end on the same net replaces the name stored before.
    const auto markEnd = [&](UID block, const std::string& connector) {
        const std::string key = makeKey(block, connector);
        if (connector == m_groundConnectorName)
            m_groundRoots[find(key)] = true;
        if (connector != labelPole)
            return;
        const auto found = blocks.find(block);
        if (found == blocks.end())
            return;
        const auto* label = dynamic_cast<const EntityBlockCircuitLabel*>(found->second.get());
        m_labels[find(key)] = label ? label->getLabelName() : found->second->getName();
    };
    for (const auto& [id, wire] : connections) {
        const GraphicsConnectionCfg ends = wire->getConnectionCfg();
        unite(makeKey(ends.getOriginUid(), ends.getOriginConnectable()),
              makeKey(ends.getDestinationUid(), ends.getDestinationConnectable()));
        markEnd(ends.getOriginUid(), ends.getOriginConnectable());
        markEnd(ends.getDestinationUid(), ends.getDestinationConnectable());
    }

    // Connectors of one junction block are the same point, though their keys differ. The map keeps
    // the first key met for each block, and every other one is united with it, so wires at three
    // connectors of block 7 end up in one net.
    std::map<UID, std::string> junctions;
    for (const auto& [id, wire] : connections) {
        const GraphicsConnectionCfg ends = wire->getConnectionCfg();
        for (const auto& [block, connector] : {std::pair(ends.getOriginUid(), ends.getOriginConnectable()),
                                               std::pair(ends.getDestinationUid(), ends.getDestinationConnectable())}) {
            if (!isJunctionConnector(connector))
                continue;
            const std::string key = makeKey(block, connector);
            const auto [stored, isNew] = junctions.try_emplace(block, key);
            if (!isNew)
                unite(stored->second, key);
        }
    }

    // Roots can be stored from here on because no unite follows. The find below also creates nets
    // for unwired terminals, and it has to run before the keys are collected for those nets to be
    // named.
    std::set<std::string> portRoots;
    if (isSubcircuit) {
        for (const auto& [id, block] : blocks) {
            const auto* terminal = dynamic_cast<const EntityBlockCircuitTerminal*>(block.get());
            if (!terminal)
                continue;
            const std::string root = find(makeKey(id, terminalPin));
            portRoots.insert(root);
            if (m_groundRoots[root]) {
                BV_LOG_WARNING("Subcircuit '" + circuitName + "' has a GND block connected to terminal '" +
                               terminal->getTerminalName() +
                               "'. Assigning a local port node instead of global GND '0'.");
                // Only the root's flag counts from here on, so clearing it is enough for the net
                // to be named from its label or by number like any other.
                m_groundRoots[root] = false;
            }
        }
    } else if (std::ranges::none_of(m_groundRoots, [](const auto& entry) { return entry.second; })) {
        // A circuit without any ground needs a reference node, so the negative pole of the first
        // listed voltage source becomes "0". With no voltage source either, every net keeps a
        // label or number.
        const auto sources = circuit.getBlocksByClass().find("EntityBlockCircuitVoltageSource");
        if (sources != circuit.getBlocksByClass().end() && !sources->second.empty())
            m_groundRoots[find(makeKey(sources->second.front()->getEntityID(), "negativePole"))] = true;
    }

    // The keys in a fixed order, so that two numberings of one circuit agree.
    std::vector<std::string> keys;
    keys.reserve(m_parent.size());
    for (const auto& [key, parent] : m_parent)
        keys.push_back(key);
    std::ranges::sort(keys);

    // All label names are gathered before any number is given out. Otherwise an unlabelled net
    // early in the key order could take "2" before a label "2" further on was seen.
    std::set<std::string> labelNames;
    for (const std::string& key : keys) {
        const std::string root = find(key);
        if (!m_groundRoots[root] && !m_labels[root].empty()) {
            std::string text = labelText(m_labels[root]);
            if (const std::optional<std::string> inside = bracketed(text))
                text = *inside;
            labelNames.insert(ElementNamingRegistry::sanitize(text));
        }
    }

    m_nodeNames.clear();
    circuit.labelNodes.clear();
    // Nets under one label name are one net, but the netlist spells a name in letters, digits and "_", and ngspice
    // reads it without regard to case: two names that the user wrote differently must not join two nets silently.
    std::map<std::string, std::string> labelByNode;
    // Each net is named when its first key in sorted order comes up; its other keys are skipped
    // because the name is stored under the root. Ground is tested first, so a grounded net is "0"
    // whatever its label says.
    for (const std::string& key : keys) {
        const std::string root = find(key);
        if (m_nodeNames.contains(root))
            continue;
        if (m_groundRoots[root]) {
            m_nodeNames[root] = "0";
            if (!m_labels[root].empty())
                circuit.labelNodes[labelText(m_labels[root])] = "0";
        } else if (!m_labels[root].empty()) {
            m_nodeNames[root] = nameFromLabel(m_labels[root], portRoots.contains(root), labelNames);
            std::string written = labelText(m_labels[root]);
            if (const std::optional<std::string> inside = bracketed(written); inside && !inside->empty())
                written = *inside;
            // ngspice reads a node "0" or "gnd", in any case and inside subcircuits too, as its ground: the net
            // would be joined to ground, which the drawing does not show.
            const std::string node = ElementNamingRegistry::toLower(m_nodeNames[root]);
            // A port labelled "0" does not reach this refusal, as it was given a number already,
            // but one labelled "Gnd" does.
            if (node == "0" || node == "gnd")
                throw ValueRefused("The label \"" + written + "\"" +
                                   (circuitName.empty() ? std::string() : " of " + circuitName) +
                                   " is on a net that is wired to no GND block, but the simulator reads the node " +
                                   m_nodeNames[root] +
                                   " as its ground and would join the net to it: wire a GND block to the net if it "
                                   "is ground, or rename the label.");
            circuit.labelNodes[written] = m_nodeNames[root];
            // The same written label on two nets passes and gives both the same node, which joins
            // them in the netlist. "Out" and "OUT" share the lower-case key "out" but are written
            // differently, so they are refused.
            const auto [earlier, isNew] = labelByNode.try_emplace(node, written);
            if (!isNew && earlier->second != written)
                throw ValueRefused("The labels \"" + earlier->second + "\" and \"" + written + "\"" +
                                   (circuitName.empty() ? std::string() : " of " + circuitName) +
                                   " name two nets that the simulator cannot tell apart: both become its node " +
                                   m_nodeNames[root] +
                                   ", as it reads names without regard to case and with \"_\" for other signs. "
                                   "Give them one name to join their nets, or names that differ in letters or digits.");
        } else {
            m_nodeNames[root] = nextNumber(labelNames);
        }
    }

    for (const auto& [id, wire] : connections) {
        Connection connection(wire->getConnectionCfg());
        // Looking up the origin alone is enough, because both ends of a wire were united and share
        // one root. The same named connection is then given to both end connectors.
        connection.nodeName = m_nodeNames[find(makeKey(connection.getOriginUid(), connection.getOriginConnectable()))];
        circuit.connect(connection.getOriginConnectable(), connection.getOriginUid(), connection);
        circuit.connect(connection.getDestinationConnectable(), connection.getDestinationUid(), connection);
    }
}

// The numbering has to run first, since the port list is read from the node names it leaves
// behind.
void NodeAssigner::assignSubcircuitNodes(Circuit& circuit, const ConnectionMap& connections, const BlockMap& blocks)
{
    assignNodeNumbers(circuit, connections, blocks, circuit.getName(), true);
    std::vector<std::tuple<std::string, UID, std::string>> ports;
    for (const auto& [id, block] : blocks) {
        if (const auto* terminal = dynamic_cast<const EntityBlockCircuitTerminal*>(block.get()))
            ports.emplace_back(terminal->getTerminalName(), id, m_nodeNames[find(makeKey(id, terminalPin))]);
    }
    // Inside the definition a terminal names its net, as a label does: V(IN) is the voltage at the terminal IN.
    for (const auto& [name, id, node] : ports)
        circuit.labelNodes.try_emplace(name, node);
    // Sorting by name first makes the port order independent of where terminals stand in the
    // drawing; block id decides between equal names. Names compare as text, so "10" comes before
    // "2". Two terminals on one net list its node twice.
    std::ranges::sort(ports);
    circuit.portNodes.clear();
    for (const auto& [name, id, node] : ports)
        circuit.portNodes.push_back(node);
}

} // namespace bv::circuits
