/*
 * Holds the ID and version of a stored entity and caches the entity once load has read it.
 * Whatever sets the pair also drops the cache, so load cannot return content of an earlier
 * version. read goes to storage each time and leaves the cache alone.
 */
#include "BVBlockEntities/Blocks/AttachedData.h"

#include "BVModelEntities/Entity/StoredFields.h"

namespace bv {

void AttachedData::refer(UID id, UID version)
{
    m_id = id;
    m_version = version;
    m_loaded.reset();
}

std::shared_ptr<EntityBinaryData> AttachedData::load(const EntityBase& owner)
{
    if (!m_loaded && isSet())
        m_loaded = entityCast<EntityBinaryData>(read(owner));
    return m_loaded;
}

std::unique_ptr<EntityBase> AttachedData::read(const EntityBase& owner) const
{
    EntityMap unused;
    std::unique_ptr<EntityBase> entity = owner.readEntityFromEntityIDAndVersion(nullptr, m_id, m_version, unused);
    // Freeing the bytes must not look like a removal from the model.
    if (entity)
        entity->setObserver(nullptr);
    return entity;
}

void AttachedData::replaceContent(EntityBase& owner, std::string_view bytes)
{
    // Built with the existing ID, so that storing adds a version to the same entity.
    EntityBinaryData next(m_id, &owner, nullptr, owner.getModelState());
    next.setData(bytes.data(), bytes.size());
    next.storeToDataBase();
    refer(m_id, next.getEntityStorageVersion());
    // The version number is part of the owner's document, so the owner must be stored too.
    owner.setModified();
}

void AttachedData::describeFields(StoredFields& fields, std::string_view idKey, std::string_view versionKey)
{
    fields.required(idKey, m_id).required(versionKey, m_version);
    if (fields.isReading())
        m_loaded.reset();
}

} // namespace bv
