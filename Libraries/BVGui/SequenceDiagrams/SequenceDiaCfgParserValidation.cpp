/*
 * Removes functions that cannot be drawn and the diagrams that start from them. validateFunctions
 * turns the functions into a graph of direct calls, marks those that call an undefined function,
 * lets validateNode search the rest for recursion and then erases all that are not valid. A
 * function is also lost if one that it calls is. validateDiagrams looks only at the functions
 * still held, so it has to run after validateFunctions to catch diagrams of removed ones.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaCfgParser.h"
#include "BVGui/SequenceDiagrams/SequenceDiaDirectCallCfg.h"
#include "BVGui/Types/EnumNames.h"

#include <unordered_map>

namespace bv {

/// The graph of direct calls, with the functions in the order of their names.
struct SequenceDiaCfgParser::ValidationInfo {
    enum class State { Unvisited, OnPath, Valid, Invalid };

    struct Node {
        const SequenceDiaFunctionCfg* function = nullptr;
        std::vector<size_t> callees;
        size_t nextCallee = 0;
        State state = State::Unvisited;
    };

    std::vector<Node> nodes;
};

void SequenceDiaCfgParser::validateFunctions()
{
    using State = ValidationInfo::State;

    // The nodes and indices point into m_functions, which must not change until the erasing below.
    // All nodes are made before the calls are resolved, since a function may call one that comes
    // later.
    ValidationInfo info;
    std::unordered_map<std::string_view, size_t> indices(m_functions.size());
    for (const auto& [name, function] : m_functions) {
        indices.emplace(name, info.nodes.size());
        info.nodes.emplace_back().function = &function;
    }

    for (ValidationInfo::Node& node : info.nodes) {
        for (const auto& call : node.function->getCalls()) {
            const auto* direct = dynamic_cast<const SequenceDiaDirectCallCfg*>(call.get());
            if (!direct)
                continue;

            const auto callee = indices.find(direct->getFunctionName());
            if (callee == indices.end()) {
                node.state = State::Invalid;
                warn("Function " + inQuotes(node.function->getName()) + " calls undefined function " +
                     inQuotes(direct->getFunctionName()) + ". Removing function...");
                // The other calls are still looked at, so that each undefined one is reported.
                continue;
            }
            if (call->getText().empty())
                call->setText(info.nodes[callee->second].function->getDefaultText());
            node.callees.push_back(callee->second);
        }
    }

    // Nodes already marked invalid are not searched. After this loop each node is either valid or
    // invalid.
    for (size_t index = 0; index < info.nodes.size(); ++index) {
        if (info.nodes[index].state == State::Unvisited)
            validateNode(info, index);
    }

    // The nodes were made in the order of the map, so both can be walked side by side. Only the
    // state is read here, as the function pointers of erased entries dangle.
    auto function = m_functions.begin();
    for (const ValidationInfo::Node& node : info.nodes)
        function = node.state == State::Valid ? std::next(function) : m_functions.erase(function);
    m_invalidFunctions = info.nodes.size() - m_functions.size();
}

void SequenceDiaCfgParser::validateNode(ValidationInfo& info, size_t start) const
{
    using State = ValidationInfo::State;

    // Depth first, with a path of its own so that a long chain of calls cannot overflow the stack.
    std::vector<ValidationInfo::Node*> path{&info.nodes[start]};
    while (!path.empty()) {
        ValidationInfo::Node& node = *path.back();
        node.state = State::OnPath;
        if (node.nextCallee == node.callees.size()) {
            node.state = State::Valid;
            path.pop_back();
            continue;
        }

        // The counter moves on before the callee is searched, so the caller resumes with its next
        // one.
        ValidationInfo::Node& callee = info.nodes[node.callees[node.nextCallee++]];
        if (callee.state == State::OnPath)
            warn("Detected recursive function call involving " + inQuotes(callee.function->getName()) +
                 ". Removing function...");
        if (callee.state == State::Unvisited)
            path.push_back(&callee);
        else if (callee.state != State::Valid)
            break;
    }

    // The path is empty after a full search. After a break it holds the callers that lead to the
    // bad function: if A calls B and B calls A, both become invalid.
    for (ValidationInfo::Node* caller : path)
        caller->state = State::Invalid;
}

void SequenceDiaCfgParser::validateDiagrams()
{
    m_invalidDiagrams = std::erase_if(m_diagrams, [this](const auto& diagram) {
        const std::string& function = diagram.second.getFunctionName();
        if (m_functions.contains(function))
            return false;
        warn("Diagram " + inQuotes(diagram.first) + " references undefined function " + inQuotes(function) +
             ". Removing diagram...");
        return true;
    });
}

} // namespace bv
