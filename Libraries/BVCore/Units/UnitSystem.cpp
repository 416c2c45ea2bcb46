/*
 * Splits a symbol into a prefix and a unit that the registry knows.
 */
#include "BVCore/Units/UnitSystem.h"

namespace bv {

std::optional<ResolvedComponent> UnitSystem::resolve(std::string_view symbol) const
{
    // The neutral factor 1.0 lets callers multiply by the prefix without a special case.
    if (const auto unit = m_registry.findUnit(symbol))
        return ResolvedComponent{{"", "identity", 1.0}, *unit};

    // With "da" and "d" registered, "dam" tries "da" first. An unknown remainder moves on to the
    // next prefix.
    for (const PrefixDescriptor& prefix : m_registry.getPrefixes()) {
        if (!symbol.starts_with(prefix.symbol))
            continue;
        if (const auto unit = m_registry.findUnit(symbol.substr(prefix.symbol.size())))
            return ResolvedComponent{prefix, *unit};
    }
    return std::nullopt;
}

void UnitSystem::addUnit(const char* symbol, const char* name, const Dimension& dimension, double scale, double offset,
                         UnitDescriptor::Kind kind)
{
    m_registry.addUnit({symbol, name, m_name, dimension, scale, offset, kind});
}

} // namespace bv
