#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Entity/EntityInformation.h"

namespace bv {

/// Reads entities of the open project as free-standing objects: without parent, children, observer or model state.
class BV_MODEL_ENTITIES_EXPORT EntityAPI {
public:
    /// Null when there is no such document or class, and for the model's own document. A damaged document throws.
    static std::unique_ptr<EntityBase> readEntityFromEntityIDandVersion(UID entityID, UID version);
    static std::unique_ptr<EntityBase> readEntityFromEntityIDandVersion(const EntityBase& entity);
    static std::unique_ptr<EntityBase> readEntityFromEntityIDandVersion(const BasicEntityInformation& entity);

    /// The same from the same arguments, and null also for an entity that is no T.
    template <class T, class... Reference>
    static std::unique_ptr<T> read(const Reference&... reference)
    {
        return entityCast<T>(readEntityFromEntityIDandVersion(reference...));
    }

    /// Throws ObjectNotFoundException where `read` gives null.
    template <class T>
    static std::unique_ptr<T> require(UID entityID, UID version)
    {
        std::unique_ptr<T> entity = read<T>(entityID, version);
        if (!entity)
            throwNotFound(entityID, version);
        return entity;
    }
    template <class T>
    static std::unique_ptr<T> require(const BasicEntityInformation& entity)
    {
        return require<T>(entity.getEntityID(), entity.getEntityVersion());
    }

    /// Fetches the documents in one query, for the reads that follow.
    static void prefetchEntities(const EntityVersions& entities);
    static void prefetchEntities(const std::list<EntityInformation>& entities);
    static void prefetchEntities(const std::list<BasicEntityInformation>& entities);

private:
    [[noreturn]] static void throwNotFound(UID entityID, UID version);
};

} // namespace bv
