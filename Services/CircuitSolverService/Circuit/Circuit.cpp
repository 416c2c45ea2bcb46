/*
 * Collects the parts of one circuit and hands each wire to the element of its block. Elements must
 * be added before their wires are connected, as a wire for an unknown block ID is dropped.
 */
#include "CircuitSolverService/Circuit/Circuit.h"

namespace bv::circuits {

// Each round moves the start past one more delimiter: "a/b/c" with '/' and a count of 2 gives "c".
std::string extractStringAfterDelimiter(const std::string& text, char delimiter, size_t count)
{
    size_t start = 0;
    for (size_t found = 0; found < count; ++found) {
        const size_t position = text.find(delimiter, start);
        if (position == std::string::npos)
            return delimiter == '_' ? "first" : "failed";
        start = position + 1;
    }
    return text.substr(start);
}

void Circuit::addBlock(const std::string& className, const std::shared_ptr<EntityBlock>& block)
{
    m_blocksByClass[className].push_back(block);
}

void Circuit::addElement(UID id, std::unique_ptr<CircuitElement> element)
{
    elements.try_emplace(id, std::move(element));
}

void Circuit::addSubcircuit(const std::string& name, std::shared_ptr<Circuit> circuit)
{
    subcircuits[name] = std::move(circuit);
}

void Circuit::connect(const std::string& connector, UID blockID, const Connection& connection)
{
    // "Circuits/Main/Connector_4" is cut to "Connector_4" and then to "Connector", which marks a
    // junction.
    const std::string part = extractStringAfterDelimiter(connector, '/', 2);
    if (part.substr(0, part.find('_')) == "Connector")
        return;
    const auto found = elements.find(blockID);
    if (found != elements.end() && found->second)
        found->second->addConnection(connector, connection);
}

} // namespace bv::circuits
