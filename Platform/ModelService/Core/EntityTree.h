#pragma once

#include "ModelService/Core/Topic.h"

#include "BVCore/Guards/ValueRAII.h"
#include "BVModelEntities/Entity/EntityContainer.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <unordered_map>

class EntityObserver;
class ModelState;

namespace bv::modelService {

/// The topology entities of the model, in memory and found by ID or by name. It keeps the model state in step, and
/// knows which entities have changed, so that no operation on one entity has to walk all of them.
///
/// A pointer to an entity is good until the end of the request. Keep IDs for longer.
class EntityTree {
public:
    class Listener {
    public:
        /// For the entity and then for each of its descendants, unless only its own version was replaced.
        virtual void placed(EntityBase& entity) = 0;
        virtual void gone(UID id) = 0;
        /// The client's picture of the entity and its descendants is missing or out of date.
        virtual void needsDrawing(UID id) = 0;

    protected:
        ~Listener() = default;
    };

    EntityTree(ModelState& state, EntityObserver& observer, Listener& listener);
    ~EntityTree();

    /// Starts with nothing but a root.
    void createRoot();
    /// Replaces the tree by that of the model state. Nothing changes when it throws.
    void load();

    /// The tree of any model state, in the collection that DataBase names. Throws when its root cannot be read.
    static std::unique_ptr<EntityContainer> readRoot(ModelState& state, EntityObserver* observer);

    /// Its name is empty.
    EntityContainer& getRoot() const { return *m_root; }
    /// Rises whenever an entity may have changed.
    uint64_t getRevision() const { return m_revision; }

    /// Null when there is no such entity.
    EntityBase* find(UID id) const;
    EntityBase* find(const std::string& name) const;

    /// Throws when there is no such entity, or when it is no T.
    template <class T = EntityBase, class Key>
    T& require(const Key& key) const
    {
        EntityBase* const entity = find(key);
        if (!entity)
            throwUnknown(key);
        T* const cast = dynamic_cast<T*>(entity);
        if (!cast)
            throw std::invalid_argument('"' + entity->getName() + "\" is not the kind of entity that this needs");
        return *cast;
    }

    /// In the order of the tree, parents first. Empty for null and for an entity that is no container.
    static Entities getChildren(const EntityBase* entity, bool recursive);
    /// The entity, followed by its descendants.
    static Entities getSubtree(EntityBase& entity);
    /// A container of no more special class.
    static bool isFolder(const EntityBase& entity);
    /// The name itself if it is free, and else with the first number that makes it so.
    std::string makeUnique(const std::string& name, const std::string& separator = "_") const;
    /// The stem with the first free number from 1 on.
    std::string makeNumbered(const std::string& stem) const;

    /// A new entity with an ID, the observer and the model state, which is not in the tree yet.
    template <class T>
    std::unique_ptr<T> create(const std::string& name) const
    {
        auto entity = std::make_unique<T>(EntityBase::createEntityUID(), nullptr, &m_observer, &m_state);
        entity->setName(name);
        return entity;
    }

    /// A stored entity with the observer and the model state, which is not in the tree. Of the children that it lists,
    /// those that the tree or `placedSeparately` holds are left out. Throws when it cannot be read.
    std::unique_ptr<EntityBase> read(UID id, UID version, const std::set<UID>& placedSeparately = {}) const;

    /// Puts the entity where its name says, and creates the missing folders. It replaces the entity with its ID, whose
    /// children it takes over, and the one with its name, which is deleted with its children unless it is a folder.
    /// `redraw` false leaves the client's picture of a former version as it is.
    EntityBase& place(std::unique_ptr<EntityBase> entity, bool redraw = true);
    EntityContainer& ensureFolder(const std::string& name);

    /// Deletes it with its descendants and their data entities.
    void remove(EntityBase& entity);
    /// The new name must be free, and may lie in another folder. The client is told only about such a move.
    void rename(EntityBase& entity, const std::string& newName);
    /// Takes it out with its descendants, which get names below the new one, to be placed again in this request.
    std::unique_ptr<EntityBase> take(EntityBase& entity, const std::string& newName);

    /// Writes the entities that have changed. That makes no version of the project.
    void storeChanges();

    /// While the result lives, what entities adjust in order to be shown is no change of the project. It is stored with
    /// their next change.
    [[nodiscard]] ValueRAII<bool> onlyLook() { return ValueRAII<bool>(m_isOnlyLooking, true); }

    /// What the observer hears. Both ignore entities that are not in the tree, such as copies.
    void noteModified(EntityBase* entity);
    void noteDestroyed(EntityBase* entity);

private:
    struct Entry {
        EntityBase* entity;
        /// As it is filed. An entity may change its own name, which is followed when it is stored.
        std::string name;
    };

    [[noreturn]] static void throwUnknown(UID id);
    [[noreturn]] static void throwUnknown(const std::string& name);

    bool contains(const EntityBase* entity) const { return find(entity->getEntityID()) == entity; }
    void index(EntityBase& entity);
    void unindex(UID id);
    void record(const EntityBase& entity);
    void renameInPlace(EntityBase& entity, const std::string& newName);

    /// The entity that a newcomer takes the place of, after all else has been moved out of its way.
    EntityBase* clearPlaceFor(const EntityBase& entity);
    EntityBase& attach(std::unique_ptr<EntityBase> entity);
    EntityBase& replace(EntityBase& former, std::unique_ptr<EntityBase> entity);
    void handOverChildren(EntityContainer& from, EntityContainer& to);
    EntityContainer& findParentFor(const std::string& name);

    ModelState& m_state;
    EntityObserver& m_observer;
    Listener& m_listener;
    std::unordered_map<UID, Entry> m_byID;
    std::map<std::string, EntityBase*> m_byName;
    std::set<UID> m_changed;
    uint64_t m_revision = 0;
    bool m_isOnlyLooking = false;
    std::unique_ptr<EntityContainer> m_root;
};

} // namespace bv::modelService
