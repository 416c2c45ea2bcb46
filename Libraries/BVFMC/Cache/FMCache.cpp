/*
 * Stores a version number as the whole content of the cache and compares it on loading. Asking for
 * a project's new state checks the path and the folder, then yields empty lists.
 */
#include "BVFMC/Cache/FMCache.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Logging/Log.h"
#include "BVSystem/Directories/AdvancedDirectoryIterator.h"

namespace bv {

namespace {
constexpr char cacheVersionKey[] = "CacheVersion";
}

void FMCache::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    object.AddMember(cacheVersionKey, c_currentCacheVersion, allocator);
}

void FMCache::setFromJsonObject(const ConstJsonObject& object)
{
    if (json::getInt(object, cacheVersionKey) != c_currentCacheVersion)
        BV_LOG_WARNING("Unsupported cache version");
}

FMCache::StateInfo FMCache::determineNewState(const FMProjectPath& project, const IgnoreRules& rules) const
{
    if (project.isEmpty()) {
        BV_LOG_ERROR("Project path is empty");
        return {};
    }
    // Never iterated: constructing it opens the folder, and that is what reports an unreadable
    // one.
    const AdvancedDirectoryIterator opened(project.getPath(), DirectoryIterator::Files, rules);
    return {};
}

} // namespace bv
