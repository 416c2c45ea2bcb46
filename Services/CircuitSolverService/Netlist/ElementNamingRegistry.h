#pragma once

#include <map>
#include <string>
#include <unordered_set>

namespace bv::circuits {

/// Gives each element a netlist name that begins with its prefix, holds only letters, digits and "_", and is unique
/// within its scope whatever the case: the simulated circuit (the empty scope) or one subcircuit definition. Remembers
/// the names both ways, so that an element that the user picked by its own name can be found in the netlist.
class ElementNamingRegistry {
public:
    /// The element's name is its full custom name; the netlist name is made from the part after its last "/".
    std::string registerElement(const std::string& name, const std::string& prefix, const std::string& scope);
    bool registerMapping(const std::string& customName, const std::string& netlistName, const std::string& scope);
    /// Empty, with a logged error, for a name that was never registered.
    std::string getNetlistName(const std::string& customName) const;
    /// The prefix with the next number from 1 on.
    std::string getNextIndexedName(const std::string& prefix);
    void reset();

    /// Letters, digits and "_"; German umlauts are spelt out, and any other character becomes "_".
    static std::string sanitize(const std::string& text);
    static std::string toLower(std::string text);

    /// By lower-case netlist name, prefixed by "<scope>." inside a definition.
    const std::map<std::string, std::string>& getNetlistToCustom() const { return m_netlistToCustom; }

private:
    std::map<std::string, std::string> m_customToNetlist;
    std::map<std::string, std::string> m_netlistToCustom;
    std::map<std::string, int> m_indexByPrefix;
    std::map<std::string, std::unordered_set<std::string>> m_usedNamesByScope;
};

} // namespace bv::circuits
