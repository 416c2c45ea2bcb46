#pragma once

#include "BVCore/Types/UID.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace bv {
class EntityBlock;
class EntityBlockConnection;
} // namespace bv

namespace bv::circuits {

class Circuit;

using BlockMap = std::map<UID, std::shared_ptr<EntityBlock>>;
using ConnectionMap = std::map<UID, std::shared_ptr<EntityBlockConnection>>;

/// Merges the ends of a circuit's wires into nets, and names each net: "0" for ground, a label's name, or else the
/// next free number. Every element connector then gets the wire with its net's name.
class NodeAssigner {
public:
    void assignNodeNumbers(Circuit& circuit, const ConnectionMap& connections, const BlockMap& blocks,
                           const std::string& circuitName, bool isSubcircuit);
    /// Numbers a definition and lists the nets of its terminals in port order.
    void assignSubcircuitNodes(Circuit& circuit, const ConnectionMap& connections, const BlockMap& blocks);
    void reset();

    static std::string makeKey(UID blockID, const std::string& connector);
    static bool isJunctionConnector(const std::string& connector);

private:
    std::string find(const std::string& key);
    void unite(const std::string& a, const std::string& b);
    std::string nameFromLabel(const std::string& label, bool isPort, const std::set<std::string>& labelNames);
    std::string nextNumber(const std::set<std::string>& labelNames);

    std::unordered_map<std::string, std::string> m_parent;
    std::unordered_map<std::string, int32_t> m_heights;
    std::unordered_map<std::string, bool> m_groundRoots;
    std::unordered_map<std::string, std::string> m_labels;
    std::unordered_map<std::string, std::string> m_nodeNames;
    uint64_t m_nextNodeNumber = 1;
    const std::string m_groundConnectorName = "GNDPole";
};

} // namespace bv::circuits
