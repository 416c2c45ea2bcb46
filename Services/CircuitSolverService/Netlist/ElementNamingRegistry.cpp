/*
 * Turns block names into netlist names of plain letters, digits and "_", unique within a scope
 * without regard to case, and records which name stands for which. Registering an element cleans
 * its name, finds a free spelling and stores the pair for getNetlistName. Names pile up until a
 * reset, so each build has to begin with one.
 */
#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"

#include "BVCore/Logging/Log.h"

#include <cctype>

namespace bv::circuits {

std::string ElementNamingRegistry::sanitize(const std::string& text)
{
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        // In UTF-8 these letters are two bytes that begin with 0xC3, so both are consumed: "Größe"
        // becomes "Groesse". A lone 0xC3 at the end falls through to the general rule.
        if (byte == 0xC3 && index + 1 < text.size()) {
            const char* spelt = nullptr;
            switch (static_cast<unsigned char>(text[index + 1])) {
            case 0x84: spelt = "Ae"; break;
            case 0x96: spelt = "Oe"; break;
            case 0x9C: spelt = "Ue"; break;
            case 0x9F: spelt = "ss"; break;
            case 0xA4: spelt = "ae"; break;
            case 0xB6: spelt = "oe"; break;
            case 0xBC: spelt = "ue"; break;
            default: break;
            }
            if (spelt) {
                result += spelt;
                ++index;
                continue;
            }
        }
        // std::isalnum follows the locale, so the second test limits it to ASCII. Other ASCII
        // signs give one "_" each, but bytes beyond ASCII add none after an existing "_": "a--b"
        // becomes "a__b", and "5 Ω" becomes "5_".
        if (std::isalnum(byte) && byte < 0x80)
            result += static_cast<char>(byte);
        else if (byte == '_' || byte < 0x80)
            result += '_';
        else if (result.empty() || result.back() != '_')
            result += '_';
    }
    return result.empty() ? "elem" : result;
}

std::string ElementNamingRegistry::toLower(std::string text)
{
    for (char& character : text) {
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return text;
}

std::string ElementNamingRegistry::registerElement(const std::string& name, const std::string& prefix,
                                                   const std::string& scope)
{
    // Only the part after the last "/" counts, without a closing remark in brackets:
    // "Circuits/Amp/R1 (10k)" with the prefix "R" gives "R_R1".
    std::string part = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    if (const size_t remark = part.rfind(" ("); part.size() >= 2 && remark != std::string::npos && part.back() == ')')
        part.erase(remark);
    const std::string candidate = prefix + "_" + sanitize(part);

    std::unordered_set<std::string>& used = m_usedNamesByScope[scope];
    std::string current = candidate;
    // Names are compared in lower case but keep their spelling: after "R1", a block "r1" in the
    // same scope gets "R_r1_2".
    for (int counter = 2; used.contains(toLower(current)); ++counter)
        current = candidate + "_" + std::to_string(counter);
    used.insert(toLower(current));
    // A refused mapping is only logged; the new name stays reserved in its scope and is still
    // returned.
    if (!registerMapping(name, current, scope))
        BV_LOG_ERROR("Failed to register element: " + name + " with " + current);
    return current;
}

bool ElementNamingRegistry::registerMapping(const std::string& customName, const std::string& netlistName,
                                            const std::string& scope)
{
    if (m_customToNetlist.contains(customName)) {
        BV_LOG_ERROR("Custom name already exists: " + customName);
        return false;
    }
    // The scope keeps equal names apart: "R_R1" in "Amp" is stored as "amp.r_r1", at the top as
    // "r_r1". Both maps are checked before either is written, so a refusal changes neither.
    const std::string key = toLower(scope.empty() ? netlistName : scope + "." + netlistName);
    if (m_netlistToCustom.contains(key)) {
        BV_LOG_ERROR("Netlist name already exists: " + key);
        return false;
    }
    m_customToNetlist[customName] = netlistName;
    m_netlistToCustom[key] = customName;
    return true;
}

std::string ElementNamingRegistry::getNetlistName(const std::string& customName) const
{
    const auto found = m_customToNetlist.find(customName);
    if (found != m_customToNetlist.end())
        return found->second;
    BV_LOG_ERROR("Netlist name not found for: " + customName);
    return {};
}

std::string ElementNamingRegistry::getNextIndexedName(const std::string& prefix)
{
    // A new prefix starts from zero, so "N" gives "N1", then "N2".
    return prefix + std::to_string(++m_indexByPrefix[prefix]);
}

void ElementNamingRegistry::reset()
{
    m_customToNetlist.clear();
    m_netlistToCustom.clear();
    m_indexByPrefix.clear();
    m_usedNamesByScope.clear();
}

} // namespace bv::circuits
