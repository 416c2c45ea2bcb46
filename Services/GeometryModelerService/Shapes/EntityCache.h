#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Entity/EntityInformation.h"

#include <list>
#include <map>
#include <memory>
#include <mutex>

namespace bv::geometry {

/// The entities that the tools have read by ID and version, most recently used first, and the shapes that they have
/// stored. It owns them all; callers only borrow.
///
/// Every operation takes the cache's lock, so a worker may add to it. What a request reads stays alive until the
/// request has ended and `shrink` runs on the request path.
class EntityCache {
public:
    static constexpr size_t MaxEntries = 40;

    EntityCache() = default;
    ~EntityCache();
    EntityCache(const EntityCache&) = delete;
    EntityCache& operator=(const EntityCache&) = delete;

    /// Reads the entity on a miss. Null when there is no such entity.
    EntityBase* getEntity(UID id, UID version);
    template <class Kind>
    Kind* get(UID id, UID version)
    {
        return dynamic_cast<Kind*>(getEntity(id, version));
    }

    /// Takes over the entity. Where another one has its key, that one stays the one that `getEntity` returns.
    EntityBase* cacheEntity(std::unique_ptr<EntityBase> entity);

    /// Reads, in one query, the documents of those entities that are not cached.
    void prefetch(const std::list<EntityInformation>& entities);
    void prefetch(const EntityVersions& entities);

    bool contains(UID id, UID version) const;

    /// Deletes the least recently used entities beyond the capacity.
    void shrink();

    size_t size() const;

private:
    using Key = std::pair<UID, UID>;

    void moveToFront(EntityBase* entity);

    mutable std::recursive_mutex m_mutex;
    std::map<Key, EntityBase*> m_index;
    /// Owns the entities, the most recently used first.
    std::list<std::unique_ptr<EntityBase>> m_order;
};

} // namespace bv::geometry
