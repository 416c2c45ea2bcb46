/*
 * Looks up a stored document by entity ID and version and has the entity factory build a new
 * object from it, which the caller owns. The overloads that take an entity or its information only
 * extract those two numbers and end in the same lookup. Prefetching goes to the same DataBase
 * instance and returns nothing itself, so it belongs before the reads.
 */
#include "BVModelEntities/Storage/EntityAPI.h"

#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVModelEntities/State/StateDocuments.h"
#include "BVModelEntities/Storage/DataBase.h"
#include "BVSystem/Exceptions/Exception.h"

namespace bv {

std::unique_ptr<EntityBase> EntityAPI::readEntityFromEntityIDandVersion(UID entityID, UID version)
{
    const std::optional<bson::Document> document = DataBase::instance().getDocument(entityID, version);
    // The test for a missing document has to stay first, because the second operand dereferences
    // the optional.
    if (!document || (*document)[DataBase::schemaTypeKey].getStringView() == stateDocuments::ModelType)
        return nullptr;
    return EntityFactory::instance().restore(*document);
}

std::unique_ptr<EntityBase> EntityAPI::readEntityFromEntityIDandVersion(const EntityBase& entity)
{
    return readEntityFromEntityIDandVersion(entity.getEntityID(), entity.getEntityStorageVersion());
}

std::unique_ptr<EntityBase> EntityAPI::readEntityFromEntityIDandVersion(const BasicEntityInformation& entity)
{
    return readEntityFromEntityIDandVersion(entity.getEntityID(), entity.getEntityVersion());
}

void EntityAPI::prefetchEntities(const EntityVersions& entities)
{
    DataBase::instance().prefetchDocumentsFromStorage(entities);
}

void EntityAPI::prefetchEntities(const std::list<EntityInformation>& entities)
{
    DataBase::instance().prefetchDocumentsFromStorage(entities);
}

void EntityAPI::prefetchEntities(const std::list<BasicEntityInformation>& entities)
{
    DataBase::instance().prefetchDocumentsFromStorage(entities);
}

void EntityAPI::throwNotFound(UID entityID, UID version)
{
    // A null result does not tell a missing document from a failed cast, so the text names both.
    throw ObjectNotFoundException("The entity " + std::to_string(entityID) + " in version " + std::to_string(version) +
                                  " could not be read, or is not of the expected class");
}

} // namespace bv
