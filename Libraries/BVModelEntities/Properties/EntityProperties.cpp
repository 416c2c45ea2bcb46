/*
 * Owns an entity's properties in m_order and indexes them twice: m_byKey leads from
 * "<group>/<name>" to the property, and m_namesAndKeys leads from a bare name to its keys. insert
 * and deleteProperty keep the three in step, and lookups by name go through find. Each inserted
 * property points back to its set, so that a mark on the property also reaches m_needsUpdate.
 * Duplicates passed to add end up in m_refused, outside both indexes.
 */
#include "BVModelEntities/Properties/EntityProperties.h"

#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVSystem/Exceptions/Exception.h"

#include <algorithm>

EntityProperties::EntityProperties() = default;

EntityProperties::~EntityProperties() = default;

// Copies are made one by one through insert, so that both indexes and the back pointers refer to
// the new properties and the new set. Refused properties are not copied.
EntityProperties::EntityProperties(const EntityProperties& other) : m_needsUpdate(other.m_needsUpdate)
{
    for (const auto& property : other.m_order)
        insert(property->createCopy(), property->getGroup(), m_order.end());
}

EntityProperties::EntityProperties(EntityProperties&& other) noexcept
{
    *this = std::move(other);
}

EntityProperties& EntityProperties::operator=(const EntityProperties& other)
{
    // The copy is finished before anything is replaced, so if a createCopy throws, this set keeps
    // its contents.
    return this == &other ? *this : *this = EntityProperties(other);
}

EntityProperties& EntityProperties::operator=(EntityProperties&& other) noexcept
{
    // std::exchange leaves the other set truly empty. The raw pointers in m_byKey stay valid,
    // because moving a unique_ptr does not move the property it owns.
    m_needsUpdate = std::exchange(other.m_needsUpdate, false);
    m_order = std::exchange(other.m_order, {});
    m_byKey = std::exchange(other.m_byKey, {});
    m_namesAndKeys = std::exchange(other.m_namesAndKeys, {});
    m_refused = std::exchange(other.m_refused, {});
    // The properties still point to the set they came from; without this, their marks would go to
    // that set, which may no longer exist.
    for (const auto& property : m_order)
        property->setContainer(this);
    return *this;
}

bool EntityProperties::createProperty(std::unique_ptr<EntityPropertiesBase>&& property, const std::string& group,
                                      bool addToFront, const std::string& insertBeforeGroup)
{
    // Checked before the move, so that a refusal leaves the caller's pointer intact. An empty
    // group matches any: "Min" without a group is refused if "X axis/Min" exists.
    if (propertyExists(property->getName(), group))
        return false;

    auto position = addToFront ? m_order.begin() : m_order.end();
    // addToFront wins over insertBeforeGroup. If no property has that group, find returns the end
    // and the property is appended.
    if (!addToFront && !insertBeforeGroup.empty())
        position = std::ranges::find(m_order, insertBeforeGroup, &EntityPropertiesBase::getGroup);
    insert(std::move(property), group, position);
    return true;
}

void EntityProperties::insert(std::unique_ptr<EntityPropertiesBase> property, const std::string& group,
                              Properties::const_iterator position)
{
    // The key is claimed before anything else changes, so a duplicate simply ends with the
    // unique_ptr and leaves the set as it was.
    const auto [entry, isNew] = m_byKey.try_emplace(createKey(property->getName(), group), property.get());
    if (!isNew)
        return;
    m_namesAndKeys.emplace(property->getName(), entry->first);
    property->setGroup(group);
    property->setContainer(this);
    m_order.insert(position, std::move(property));
}

void EntityProperties::addOrSetAside(std::unique_ptr<EntityPropertiesBase> property, const std::string& group)
{
    // add has already handed out a raw pointer to this property. Keeping a duplicate in m_refused
    // lets that pointer live until the set is emptied, assigned to or destroyed.
    if (propertyExists(property->getName(), group))
        m_refused.push_back(std::move(property));
    else
        insert(std::move(property), group, m_order.end());
}

bool EntityProperties::updateProperty(std::unique_ptr<EntityPropertiesBase> property, const std::string& group)
{
    // The caller's text may belong to the namesake that is about to end.
    const std::string keptGroup = group;
    deleteProperty(property->getName(), keptGroup);
    insert(std::move(property), keptGroup, m_order.end());
    return true;
}

bool EntityProperties::deleteProperty(std::string_view name, std::string_view group)
{
    const auto entry = find(name, group);
    if (entry == m_byKey.end())
        return false;
    // The map entry supplies both the key and the pointer for these erasures, so it has to go
    // last. `name` and `group` may view texts of the property itself and must not be read once it
    // is erased from m_order.
    std::erase_if(m_namesAndKeys, [&](const auto& nameAndKey) { return nameAndKey.second == entry->first; });
    std::erase_if(m_order, [&](const auto& property) { return property.get() == entry->second; });
    m_byKey.erase(entry);
    return true;
}

void EntityProperties::deleteAllProperties()
{
    m_byKey.clear();
    m_namesAndKeys.clear();
    m_order.clear();
    m_refused.clear();
}

// There are three ways to look up: ("Min", "X axis") and ("X axis/Min", "") both use the key "X
// axis/Min", while ("Min", "") takes the first key with that name. A name that itself holds a "/"
// is therefore found only together with its group.
EntityProperties::KeyMap::const_iterator EntityProperties::find(std::string_view name, std::string_view group) const
{
    if (!group.empty())
        return m_byKey.find(createKey(name, group));
    if (isKey(name))
        return m_byKey.find(name);
    // An empty string sorts before any key, so the search lands on the first pair with this name:
    // of "X axis/Min" and "Y axis/Min" it finds the former. If the name is absent, it lands on the
    // next name or the end, hence the comparison.
    const auto first = m_namesAndKeys.lower_bound({std::string(name), std::string()});
    return first != m_namesAndKeys.end() && first->first == name ? m_byKey.find(first->second) : m_byKey.end();
}

EntityPropertiesBase* EntityProperties::getPropertyImpl(std::string_view name, std::string_view group) const
{
    const auto entry = find(name, group);
    return entry == m_byKey.end() ? nullptr : entry->second;
}

bool EntityProperties::propertyExists(std::string_view name, std::string_view group) const
{
    return find(name, group) != m_byKey.end();
}

void EntityProperties::throwUnavailable(std::string_view name, std::string_view group) const
{
    const std::string address = "{ \"Name\": \"" + std::string(name) + "\", \"Group\": \"" + std::string(group) + "\"}";
    // The property is there but the cast gave null, so the type is at fault and not the address.
    if (propertyExists(name, group))
        throw bv::InvalidTypeException("Proprety cast failed " + address);
    throw bv::ObjectNotFoundException("Failed to access property " + address);
}

bool EntityProperties::updateVisibility(std::initializer_list<std::string_view> names, bool visible,
                                        std::string_view group)
{
    bool changed = false;
    // The |= calls updateVisible for each name, even after a change. A missing name throws, and
    // the names before it keep their new visibility.
    for (const std::string_view name : names)
        changed |= require(name, group).updateVisible(visible);
    return changed;
}

std::string EntityProperties::createKey(std::string_view name, std::string_view group)
{
    return std::string(group).append("/").append(name);
}

std::string EntityProperties::extractNameFromKey(std::string_view key)
{
    return std::string(isKey(key) ? key.substr(key.find('/') + 1) : key);
}

std::list<EntityPropertiesBase*> EntityProperties::getListOfAllProperties()
{
    std::list<EntityPropertiesBase*> properties;
    for (const auto& [key, property] : m_byKey)
        properties.push_back(property);
    return properties;
}

std::list<const EntityPropertiesBase*> EntityProperties::getListOfAllProperties() const
{
    std::list<const EntityPropertiesBase*> properties;
    for (const auto& [key, property] : m_byKey)
        properties.push_back(property);
    return properties;
}

std::list<std::string> EntityProperties::getListOfGroups() const
{
    std::set<std::string> groups;
    for (const auto& property : m_order)
        groups.insert(property->getGroup());
    return {groups.begin(), groups.end()};
}

std::list<std::string> EntityProperties::getListOfPropertiesForGroup(std::string_view group) const
{
    std::list<std::string> names;
    for (const auto& [key, property] : m_byKey) {
        if (property->getGroup() == group)
            names.push_back(property->getName());
    }
    return names;
}

std::list<EntityPropertiesDouble*> EntityProperties::getListOfNumericalProperties()
{
    std::list<EntityPropertiesDouble*> numbers;
    for (const auto& [key, property] : m_byKey) {
        auto* const number = dynamic_cast<EntityPropertiesDouble*>(property);
        if (number && number->getName().starts_with('#'))
            numbers.push_back(number);
    }
    return numbers;
}

std::list<EntityPropertiesBase*> EntityProperties::getListOfPropertiesWhichNeedUpdate()
{
    std::list<EntityPropertiesBase*> properties = getListOfAllProperties();
    properties.remove_if([](const EntityPropertiesBase* property) { return !property->needsUpdate(); });
    return properties;
}

void EntityProperties::setAllPropertiesReadOnly()
{
    for (const auto& property : m_order)
        property->setReadOnly(true);
}

void EntityProperties::setAllPropertiesNonProtected()
{
    for (const auto& property : m_order)
        property->setProtected(false);
}

void EntityProperties::checkWhetherUpdateNecessary()
{
    // This can lower the mark as well as raise it, unlike setNeedsUpdate.
    m_needsUpdate = std::ranges::any_of(m_order, &EntityPropertiesBase::needsUpdate);
}

void EntityProperties::forceResetUpdateForAllProperties()
{
    // Both levels are cleared; a mark left on one property would raise the set's mark again at the
    // next checkWhetherUpdateNecessary.
    for (const auto& property : m_order)
        property->resetNeedsUpdate();
    m_needsUpdate = false;
}

void EntityProperties::merge(EntityProperties& other)
{
    // Merging a set into itself would end with deleteAllProperties emptying it.
    if (this == &other)
        return;
    for (auto& property : other.m_order) {
        // Copied, because the property owning this text is moved in the next call.
        const std::string group = property->getGroup();
        createProperty(std::move(property), group);
    }
    // The other set now holds null pointers, and index entries for properties owned here, so it
    // must be emptied before anyone uses it. Properties whose name was taken were not moved and
    // end here.
    other.deleteAllProperties();
}

void EntityProperties::checkMatchingProperties(EntityProperties& combined) const
{
    // The list is a separate copy of the pointers, so deleting from `combined` does not disturb
    // the loop.
    for (EntityPropertiesBase* shown : combined.getListOfAllProperties()) {
        const EntityPropertiesBase* own = getPropertyImpl(shown->getName(), shown->getGroup());
        if (!own || own->getType() != shown->getType() || !own->isCompatible(shown)) {
            // The full key hits exactly this property. For an empty group it is "/<name>", whereas
            // passing the empty group itself would match any group.
            combined.deleteProperty(createKey(shown->getName(), shown->getGroup()));
            continue;
        }
        // The flags are only raised here and never cleared, so over several calls one differing,
        // read-only or protected property is enough.
        if (!own->hasSameValue(shown))
            shown->setHasMultipleValues(true);
        if (own->getReadOnly())
            shown->setReadOnly(true);
        if (own->getProtected())
            shown->setProtected(true);
    }
}

void EntityProperties::readFromProperties(const EntityProperties& edited, EntityBase* root)
{
    using Base = EntityPropertiesBase;
    // A grid may deliver an entity list as a plain selection: ENTITYLIST accepts SELECTION, but
    // SELECTION does not accept ENTITYLIST.
    const auto accepts = [](Base::eType target, Base::eType source) {
        const bool isList =
            target == Base::ENTITYLIST || target == Base::PROJECTLIST || target == Base::EXTENDEDENTITYLIST;
        return target == source || (isList && source == Base::SELECTION);
    };

    // Built once and shared by the copies below.
    const EntityTreeIndex tree(root);
    // The loop runs over the edited set, so properties that it lacks keep their settings.
    for (const auto& [key, source] : edited.m_byKey) {
        Base* target = getPropertyImpl(source->getName(), source->getGroup());
        if (target && !target->getReadOnly() && !source->hasMultipleValues() &&
            accepts(target->getType(), source->getType()))
            target->copySettings(source, tree);
    }
}
