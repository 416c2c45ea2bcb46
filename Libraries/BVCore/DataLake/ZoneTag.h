#pragma once

#include "BVCore/Export.h"

#include <list>
#include <optional>
#include <set>
#include <string>

namespace bv {

/// The zones of the data lake, in the order in which data pass through them.
enum class ZoneTag { Raw, Refined, Compliant };

/// The zones that count as a product's master data.
struct ProductMasterDataConfiguration {
    std::set<ZoneTag> zoneTags;
};

class BV_CORE_EXPORT ZoneTagConverter {
public:
    static std::string toString(ZoneTag tag);
    /// Throws std::invalid_argument for a text that names no zone.
    static ZoneTag toZoneTag(const std::string& text);

    static std::list<ZoneTag> getAllZoneTags();
    static std::list<std::string> getAllZoneTagStrings();

    /// Nothing follows the last zone.
    static std::optional<ZoneTag> nextInLine(ZoneTag tag);
};

} // namespace bv
