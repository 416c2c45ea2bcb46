/*
 * Keeps the actions allowed on each resource as bits of one number, and reads and writes them as
 * BSON. The bit of an action is its position in `Action`, which `actionNames` must repeat in the
 * same order. No method takes a right away: each one that changes the map adds to what a resource
 * already has.
 */
#include "DocumentServer/Access/Privileges.h"

#include "DocumentServer/Runtime/Error.h"

#include <algorithm>
#include <array>

namespace bv::docserver {

namespace {

/// In the order of `Action`.
constexpr std::array<std::string_view, 10> actionNames = {
    "find",           "insert",      "update",    "remove",      "createCollection",
    "dropCollection", "createIndex", "dropIndex", "listIndexes", "listCollections"};

} // namespace

Privileges Privileges::parse(Document list)
{
    Privileges privileges;
    for (const Member& element : list) {
        const Document privilege = element.value.asDocument();
        privilege.allowOnly("resource actions", "privilege field");
        const Document resource = privilege.require("resource").asDocument();
        resource.allowOnly("db collection", "resource");

        // Two elements for the same resource share this entry, so their actions add up. An empty
        // list of actions still creates it.
        unsigned& actions = privileges.m_actions[{std::string(resource.require("db").asString()),
                                                  std::string(resource.require("collection").asString())}];
        for (const Member& action : privilege.require("actions").asArray()) {
            const auto known = std::ranges::find(actionNames, action.value.asString());
            if (known == actionNames.end())
                refuse("action", action.value.asString());
            // "remove" stands at position 3 and sets 1 << 3 = 8; together with "find" at 0 that
            // makes 9.
            actions |= 1u << (known - actionNames.begin());
        }
    }
    return privileges;
}

void Privileges::write(Builder& result, std::string_view name) const
{
    result.openArray(name);
    for (const auto& [resource, actions] : m_actions) {
        result.open({}).open("resource");
        result.addString("db", resource.database).addString("collection", resource.collection).close();
        result.openArray("actions");
        for (size_t index = 0; index < actionNames.size(); ++index)
            if (actions >> index & 1)
                result.addString({}, actionNames[index]);
        // The first closes the actions, the second the privilege; the resource was closed above.
        result.close().close();
    }
    result.close();
}

void Privileges::add(const Privileges& other)
{
    for (const auto& [resource, actions] : other.m_actions)
        m_actions[resource] |= actions;
}

void Privileges::addAllActions(const Namespace& resource)
{
    // Ten names give (1 << 10) - 1 = 1023, which is ten set bits.
    m_actions[resource] = (1u << actionNames.size()) - 1;
}

void Privileges::addActions(const Namespace& resource, std::initializer_list<Action> actions)
{
    for (const Action action : actions)
        m_actions[resource] |= 1u << static_cast<int>(action);
}

bool Privileges::allows(Action action, const Namespace& target) const
{
    const auto isGrantedOn = [&](const Namespace& resource) {
        const auto entry = m_actions.find(resource);
        return entry != m_actions.end() && (entry->second >> static_cast<int>(action) & 1);
    };
    // The right may come from everything, the collection itself, its whole database, or
    // collections of that name in every database. With an empty collection name only the first and
    // the third remain, so a right on one collection does not answer for its database.
    return isGrantedOn({}) || isGrantedOn(target) || isGrantedOn({target.database, ""}) ||
           isGrantedOn({"", target.collection});
}

std::vector<Namespace> Privileges::getInsertableCollections() const
{
    std::vector<Namespace> names;
    for (const auto& [resource, actions] : m_actions)
        if (!resource.database.empty() && !resource.collection.empty() &&
            (actions >> static_cast<int>(Action::Insert) & 1))
            names.push_back(resource);
    return names;
}

} // namespace bv::docserver
