#pragma once

#include "CircuitSolverService/Circuit/CircuitElement.h"

#include <list>
#include <map>
#include <memory>
#include <string>

namespace bv {
class EntityBlock;
}

namespace bv::circuits {

/// The elements of one circuit scene, its blocks by class, and the definitions of the subcircuits that it uses.
class Circuit {
public:
    void addBlock(const std::string& className, const std::shared_ptr<EntityBlock>& block);
    /// Keeps an element already stored under the ID.
    void addElement(UID id, std::unique_ptr<CircuitElement> element);
    /// Replaces a definition of that name.
    void addSubcircuit(const std::string& name, std::shared_ptr<Circuit> circuit);
    /// Hands the wire to the element of the block, unless the connector belongs to a junction or there is no element.
    void connect(const std::string& connector, UID blockID, const Connection& connection);

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    std::map<std::string, std::list<std::shared_ptr<EntityBlock>>>& getBlocksByClass() { return m_blocksByClass; }

    /// By block entity ID.
    std::map<UID, std::unique_ptr<CircuitElement>> elements;
    /// By sanitized definition name.
    std::map<std::string, std::shared_ptr<Circuit>> subcircuits;
    /// For a definition: the nets of its terminals, in port order.
    std::list<std::string> portNodes;
    /// The node of each label, by the label's name as the user wrote it.
    std::map<std::string, std::string> labelNodes;

private:
    std::map<std::string, std::list<std::shared_ptr<EntityBlock>>> m_blocksByClass;
    std::string m_name;
};

/// The text after the count-th delimiter; "first" for a missing '_' and "failed" for any other missing delimiter.
std::string extractStringAfterDelimiter(const std::string& text, char delimiter, size_t count);

} // namespace bv::circuits
