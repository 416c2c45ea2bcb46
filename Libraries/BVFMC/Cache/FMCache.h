#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVFMC/Cache/FMProjectPath.h"
#include "BVFMC/Export.h"

#include <vector>

namespace bv {

class IgnoreRules;

/// Describes the cache of a project folder. Its version is all that it stores; it records no files.
class BV_FMC_EXPORT FMCache : public Serializable {
public:
    static constexpr int c_currentCacheVersion = 1;

    struct StateInfo {
        std::vector<std::filesystem::path> added;
        std::vector<std::filesystem::path> modified;
        std::vector<std::filesystem::path> removed;
    };

    FMCache() = default;
    FMCache(FMCache&&) = default;
    FMCache& operator=(FMCache&&) = default;

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    /// Another version is only logged.
    void setFromJsonObject(const ConstJsonObject& object) override;

    /// With no files recorded to compare with, the lists are always empty.
    /// Throws std::filesystem::filesystem_error when the folder cannot be opened.
    StateInfo determineNewState(const FMProjectPath& project, const IgnoreRules& rules) const;
};

} // namespace bv
