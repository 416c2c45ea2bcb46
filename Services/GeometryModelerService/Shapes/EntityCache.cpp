/*
 * Keeps entities in a list ordered by use, which owns them, and an index by ID and version, which
 * points into it. A lookup that misses reads from storage and adds the entity at the front.
 * Nothing is deleted on adding, so the list may grow past its capacity until shrink cuts it from
 * the back; borrowed pointers end there or with the cache.
 */
#include "GeometryModelerService/Shapes/EntityCache.h"

#include "BVModelEntities/Storage/DataBase.h"
#include "BVModelEntities/Storage/EntityAPI.h"

#include <algorithm>

namespace bv::geometry {

EntityCache::~EntityCache()
{
    for (const std::unique_ptr<EntityBase>& entity : m_order)
        entity->setParent(nullptr);
}

EntityBase* EntityCache::getEntity(UID id, UID version)
{
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_index.find({id, version}); found != m_index.end()) {
        moveToFront(found->second);
        return found->second;
    }
    std::unique_ptr<EntityBase> entity = EntityAPI::readEntityFromEntityIDandVersion(id, version);
    if (!entity)
        return nullptr;
    // Locks the mutex a second time on this thread, which is why it is recursive.
    return cacheEntity(std::move(entity));
}

EntityBase* EntityCache::cacheEntity(std::unique_ptr<EntityBase> entity)
{
    const std::lock_guard lock(m_mutex);
    EntityBase* const cached = entity.get();
    m_order.push_front(std::move(entity));
    // The entity must not be null, as its key is read here. With a key already present, the list
    // owns both but the index keeps the earlier one.
    m_index.try_emplace({cached->getEntityID(), cached->getEntityStorageVersion()}, cached);
    return cached;
}

void EntityCache::prefetch(const std::list<EntityInformation>& entities)
{
    EntityVersions wanted;
    for (const EntityInformation& entity : entities)
        wanted.emplace_back(entity.getEntityID(), entity.getEntityVersion());
    prefetch(wanted);
}

void EntityCache::prefetch(const EntityVersions& entities)
{
    EntityVersions missing;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& entry : entities) {
            if (!m_index.contains({entry.first, entry.second}))
                missing.push_back(entry);
        }
    }
    // Runs after the lock is released, so the query does not block other users of the cache.
    if (!missing.empty())
        DataBase::instance().prefetchDocumentsFromStorage(missing);
}

bool EntityCache::contains(UID id, UID version) const
{
    const std::lock_guard lock(m_mutex);
    return m_index.contains({id, version});
}

void EntityCache::shrink()
{
    const std::lock_guard lock(m_mutex);
    while (m_order.size() > MaxEntries) {
        std::unique_ptr<EntityBase> oldest = std::move(m_order.back());
        m_order.pop_back();
        const Key key{oldest->getEntityID(), oldest->getEntityStorageVersion()};
        // An entity whose key was already taken is not the indexed one; erasing by key alone would
        // lose the entry of the one still cached.
        if (const auto found = m_index.find(key); found != m_index.end() && found->second == oldest.get())
            m_index.erase(found);
        oldest->setParent(nullptr);
    }
}

size_t EntityCache::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_order.size();
}

void EntityCache::moveToFront(EntityBase* entity)
{
    const auto found = std::ranges::find_if(m_order, [entity](const auto& owned) { return owned.get() == entity; });
    // Relinks the list node without moving the entity, so borrowed pointers stay valid.
    if (found != m_order.begin())
        m_order.splice(m_order.begin(), m_order, found);
}

} // namespace bv::geometry
