/*
 * Finds entities and containers of a tree by ID or by name. The first lookup walks the whole tree
 * from the root and fills hash tables; later lookups reuse them, so entities added, renamed or
 * removed afterwards are not reflected.
 */
#include "BVModelEntities/Properties/EntityTreeIndex.h"

#include "BVModelEntities/Entity/EntityContainer.h"

#include <unordered_map>

struct EntityTreeIndex::Tables {
    template <typename Entity>
    struct Table {
        void add(Entity* entity)
        {
            // try_emplace keeps the first entry for a key. As parents are added before their
            // children, the entity met first in that walk wins when names repeat.
            byID.try_emplace(entity->getEntityID(), entity);
            byName.try_emplace(entity->getName(), entity);
        }

        std::unordered_map<bv::UID, Entity*> byID;
        std::unordered_map<std::string, Entity*> byName;
    };

    template <typename Map>
    static typename Map::mapped_type find(const Map& map, const typename Map::key_type& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }

    void add(EntityBase* entity)
    {
        entities.add(entity);
        if (auto* container = dynamic_cast<EntityContainer*>(entity)) {
            containers.add(container);
            for (EntityBase* child : container->getChildrenList())
                add(child);
        }
    }

    Table<EntityBase> entities;
    // Kept apart so that a container is found by name even if another kind of entity with that
    // name comes first.
    Table<EntityContainer> containers;
};

EntityTreeIndex::EntityTreeIndex(EntityBase* root) : m_root(root)
{}

// Defined here because destroying the tables needs the complete type.
EntityTreeIndex::~EntityTreeIndex() = default;

EntityContainer* EntityTreeIndex::findContainerFromID(bv::UID id) const
{
    return Tables::find(getTables().containers.byID, id);
}

EntityContainer* EntityTreeIndex::findContainerFromName(const std::string& name) const
{
    return Tables::find(getTables().containers.byName, name);
}

EntityBase* EntityTreeIndex::findEntityFromID(bv::UID id) const
{
    return Tables::find(getTables().entities.byID, id);
}

EntityBase* EntityTreeIndex::findEntityFromName(const std::string& name) const
{
    return Tables::find(getTables().entities.byName, name);
}

const EntityTreeIndex::Tables& EntityTreeIndex::getTables() const
{
    if (!m_tables) {
        m_tables = std::make_unique<Tables>();
        // With a null root the tables stay empty and lookups return null.
        if (m_root)
            m_tables->add(m_root);
    }
    return *m_tables;
}
