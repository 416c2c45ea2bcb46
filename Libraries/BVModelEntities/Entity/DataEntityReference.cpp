/*
 * Manages the link from an owner to a data entity that is read when first needed. The ID and
 * version kept here are those of the stored reference, while a loaded entity carries its own. The
 * two may differ until store brings them together and marks the owner modified if they did.
 */
#include "BVModelEntities/Entity/DataEntityReference.h"

#include "BVSystem/Exceptions/Exception.h"

// A loaded entity that is not stored yet is unknown to m_id, so the copy refers to whatever was
// referred to before.
DataEntityLink::DataEntityLink(const DataEntityLink& other)
    : m_none(other.m_none), m_id(other.m_id), m_version(other.m_version)
{}

bv::UID DataEntityLink::getVersion(const EntityBase& owner) const
{
    if (m_loaded)
        return m_loaded->getEntityStorageVersion();
    // If version 5 was referred to and the model state holds 8, the result is 8. If it does not
    // know the ID, the result is 5.
    const bv::UID current = isStored() ? owner.getCurrentEntityVersion(m_id) : bv::invalidUID;
    return current == bv::invalidUID ? m_version : current;
}

void DataEntityLink::refer(bv::UID id, bv::UID version)
{
    unload();
    m_id = id;
    m_version = version;
}

void DataEntityLink::store(EntityBase& owner)
{
    if (!m_loaded)
        return;

    // The owner may have been moved, or have joined a model, since the entity was loaded.
    m_loaded->setParent(&owner);
    m_loaded->setModelState(owner.getModelState());
    if (getID() == 0 || getID() == bv::invalidUID)
        m_loaded->setEntityID(EntityBase::createEntityUID());
    // An unmodified entity keeps its version here, so the comparison below finds no difference and
    // the owner needs no new version either.
    m_loaded->storeToDataBase();

    if (m_id != getID() || m_version != m_loaded->getEntityStorageVersion()) {
        m_id = getID();
        m_version = m_loaded->getEntityStorageVersion();
        owner.setModified();
    }
}

void DataEntityLink::release(EntityBase& owner)
{
    // When storing throws, unload is not reached, and the entity stays loaded with its changes.
    store(owner);
    unload();
}

void DataEntityLink::hold(EntityBase& owner, std::unique_ptr<EntityBase> entity)
{
    // The entity must not be null, as it is used at once. m_id keeps the former reference, so that
    // store notices a replaced entity.
    unload();
    m_loaded = std::move(entity);
    m_loaded->setParent(&owner);
    m_loaded->setObserver(owner.getObserver());
    m_loaded->setModelState(owner.getModelState());
    // Merely reading the current version is no change of the owner.
    if (getID() == m_id && m_loaded->getEntityStorageVersion() == owner.getCurrentEntityVersion(m_id))
        m_version = m_loaded->getEntityStorageVersion();
}

std::unique_ptr<EntityBase> DataEntityLink::read(EntityBase& owner) const
{
    EntityMap entityMap;
    return isStored() ? owner.readEntityFromEntityIDAndVersion(&owner, m_id, getVersion(owner), entityMap) : nullptr;
}

void DataEntityLink::throwNotFound(const EntityBase& owner) const
{
    throw bv::ObjectNotFoundException("The data entity " + std::to_string(m_id) + " of the " + owner.getClassName() +
                                      " \"" + owner.getName() + "\" could not be read");
}

std::unique_ptr<EntityBase> DataEntityLink::detachEntity()
{
    // Freeing the memory removes nothing from the model, so nobody is to be told.
    if (m_loaded) {
        // The destructor of EntityBase calls the parent and the observer if they are set, so both
        // are cleared first.
        m_loaded->setParent(nullptr);
        m_loaded->setObserver(nullptr);
    }
    return std::move(m_loaded);
}

void DataEntityLink::unload()
{
    // Nobody takes the returned pointer, so the entity is deleted here.
    detachEntity();
}
