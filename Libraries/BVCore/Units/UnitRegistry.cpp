/*
 * Stores units in a map by symbol and prefixes in a vector that stays sorted by falling symbol
 * length. Both lookups hand out copies, so a result does not change when the registry does.
 */
#include "BVCore/Units/UnitRegistry.h"

#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>

namespace bv {

void UnitRegistry::addPrefix(PrefixDescriptor prefix)
{
    // Stopping at the first strictly shorter symbol keeps equal lengths in order of insertion.
    const auto firstShorter = std::ranges::find_if(
        m_prefixes, [&](const PrefixDescriptor& other) { return other.symbol.size() < prefix.symbol.size(); });
    m_prefixes.insert(firstShorter, std::move(prefix));
}

void UnitRegistry::addUnit(UnitDescriptor unit)
{
    UnitDescriptor& entry = m_units[unit.symbol];
    entry = std::move(unit);
}

void UnitRegistry::addAlias(const std::string& alias, const std::string& target)
{
    std::optional<UnitDescriptor> unit = findUnit(target);
    if (!unit)
        throw ObjectNotFoundException("Unit not found: \"" + target + '"');
    // Only the copy from findUnit is renamed. The alias therefore does not follow a later
    // replacement of the target.
    unit->symbol = alias;
    addUnit(std::move(*unit));
}

std::optional<UnitDescriptor> UnitRegistry::findUnit(std::string_view symbol) const
{
    const auto found = m_units.find(symbol);
    return found == m_units.end() ? std::nullopt : std::optional(found->second);
}

std::optional<PrefixDescriptor> UnitRegistry::findPrefix(std::string_view symbol) const
{
    const auto found = std::ranges::find(m_prefixes, symbol, &PrefixDescriptor::symbol);
    return found == m_prefixes.end() ? std::nullopt : std::optional(*found);
}

} // namespace bv
