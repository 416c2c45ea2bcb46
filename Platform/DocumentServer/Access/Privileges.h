#pragma once

#include "DocumentServer/Bson/Builder.h"
#include "DocumentServer/Storage/Namespace.h"

#include <initializer_list>
#include <map>
#include <vector>

namespace bv::docserver {

enum class Action {
    Find,
    Insert,
    Update,
    Remove,
    CreateCollection,
    DropCollection,
    CreateIndex,
    DropIndex,
    ListIndexes,
    ListCollections
};

/// What may be done where. In a resource, an empty name stands for every database or collection.
class Privileges {
public:
    /// Reads an array of {"resource": {"db", "collection"}, "actions": [...]}, and refuses unknown actions.
    static Privileges parse(Document list);
    void write(Builder& result, std::string_view name) const;

    void add(const Privileges& other);
    void addAllActions(const Namespace& resource);
    void addActions(const Namespace& resource, std::initializer_list<Action> actions);

    /// With an empty collection name, asks for the right on the whole database.
    bool allows(Action action, const Namespace& target) const;
    /// The collections named one by one, not through a whole database, with the right to insert.
    std::vector<Namespace> getInsertableCollections() const;

private:
    /// One bit for each action.
    std::map<Namespace, unsigned> m_actions;
};

} // namespace bv::docserver
