#pragma once

#include "BVCore/Export.h"
#include "BVCore/Units/UnitDescriptor.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace bv {

/// Units and prefixes by their symbols, which are case-sensitive.
class BV_CORE_EXPORT UnitRegistry {
public:
    void addPrefix(PrefixDescriptor prefix);

    /// Replaces a unit of the same symbol.
    void addUnit(UnitDescriptor unit);

    /// Adds a copy of the target under another symbol. Throws ObjectNotFoundException for an unknown target.
    void addAlias(const std::string& alias, const std::string& target);

    std::optional<UnitDescriptor> findUnit(std::string_view symbol) const;
    std::optional<PrefixDescriptor> findPrefix(std::string_view symbol) const;

    /// Longest symbol first.
    const std::vector<PrefixDescriptor>& getPrefixes() const { return m_prefixes; }

private:
    std::map<std::string, UnitDescriptor, std::less<>> m_units;
    std::vector<PrefixDescriptor> m_prefixes;
};

} // namespace bv
