#pragma once

#include "BVModelEntities/Entity/EntityBase.h"

/// What every DataEntityReference has, whatever class it refers to.
class BV_MODEL_ENTITIES_EXPORT DataEntityLink {
public:
    /// `none` is the ID and version that the owner's document holds for no entity: invalidUID or 0.
    explicit DataEntityLink(bv::UID none = bv::invalidUID) : m_none(none), m_id(none), m_version(none) {}
    /// A copy refers to the stored entity, and has not loaded it.
    DataEntityLink(const DataEntityLink& other);
    DataEntityLink& operator=(const DataEntityLink&) = delete;
    ~DataEntityLink() { unload(); }

    /// Whether there is an entity, loaded or stored.
    bool isSet() const { return isLoaded() || isStored(); }
    bool isLoaded() const { return m_loaded != nullptr; }

    bv::UID getID() const { return m_loaded ? m_loaded->getEntityID() : m_id; }
    /// That of the loaded entity, else the one in the owner's model state, else the one last referred to.
    bv::UID getVersion(const EntityBase& owner) const;

    /// Both drop a loaded entity without storing it, and do not mark the owner modified.
    void refer(bv::UID id, bv::UID version);
    void clear() { refer(m_none, m_none); }

    /// Stores the loaded entity, giving it an ID if it has none. The owner is modified when the reference changes.
    void store(EntityBase& owner);
    /// Stores the loaded entity and frees its memory.
    void release(EntityBase& owner);

protected:
    EntityBase* getLoadedEntity() const { return m_loaded.get(); }
    void hold(EntityBase& owner, std::unique_ptr<EntityBase> entity);
    std::unique_ptr<EntityBase> read(EntityBase& owner) const;
    std::unique_ptr<EntityBase> detachEntity();
    [[noreturn]] void throwNotFound(const EntityBase& owner) const;

private:
    bool isStored() const { return m_id != 0 && m_id != bv::invalidUID; }
    void unload();

    bv::UID m_none;
    bv::UID m_id;
    bv::UID m_version;
    std::unique_ptr<EntityBase> m_loaded;
};

/// A member through which an entity owns a data entity that is read on first use. Listed with
/// StoredFields::reference, the data entity is stored before its owner.
template <class T>
class DataEntityReference : public DataEntityLink {
public:
    using DataEntityLink::DataEntityLink;

    /// Null unless it is loaded.
    T* getLoaded() const { return static_cast<T*>(getLoadedEntity()); }

    /// Null when there is none, or when it cannot be read as a T.
    T* tryLoad(EntityBase& owner)
    {
        if (!isLoaded()) {
            if (std::unique_ptr<T> entity = entityCast<T>(read(owner)))
                hold(owner, std::move(entity));
        }
        return getLoaded();
    }

    /// Throws ObjectNotFoundException where `tryLoad` gives null.
    T& load(EntityBase& owner)
    {
        if (!tryLoad(owner))
            throwNotFound(owner);
        return *getLoaded();
    }

    /// Hands the loaded entity over, without parent and observer. The reference to its stored version stays.
    std::unique_ptr<T> detach() { return entityCast<T>(detachEntity()); }

    /// Where there is none, makes an empty one, which gets its ID when it is stored.
    T& loadOrCreate(EntityBase& owner) { return isSet() ? load(owner) : adopt(owner, std::make_unique<T>()); }

    /// Replaces the entity. The new one gets the owner as its parent, and the owner's observer and model state.
    T& adopt(EntityBase& owner, std::unique_ptr<T> entity)
    {
        hold(owner, std::move(entity));
        return *getLoaded();
    }
};
