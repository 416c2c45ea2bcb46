#pragma once

#include "BVModelEntities/Properties/EntityPropertiesBase.h"

#include <list>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace bv {
class PropertyGroup;
}

class EntityPropertiesDouble;

/// The properties of an entity. The set owns them and keeps them in the order in which they are stored and shown.
///
/// A property is addressed by its name and its group. An empty group matches any: the name is then taken as a whole
/// key, "<group>/<name>", if it holds a "/", and else the first property of that name in key order is meant.
class BV_MODEL_ENTITIES_EXPORT EntityProperties {
public:
    /// Which entries of a grid are taken, by what choosing their current value means.
    enum class LoadFromConfigMode { All, ValuesOnly, ActionsOnly };

    EntityProperties();
    EntityProperties(const EntityProperties& other);
    EntityProperties(EntityProperties&& other) noexcept;
    EntityProperties& operator=(const EntityProperties& other);
    EntityProperties& operator=(EntityProperties&& other) noexcept;
    virtual ~EntityProperties();

    /// Places the property at the front, before the first one of another group, or else at the end. False when the
    /// name is taken; the property is then not moved from. No update mark changes.
    bool createProperty(std::unique_ptr<EntityPropertiesBase>&& property, const std::string& group,
                        bool addToFront = false, const std::string& insertBeforeGroup = {});

    /// Appends the property and returns it for further settings. When the name is taken, the existing property
    /// stays, and the returned one is valid but takes no part in the set.
    template <std::derived_from<EntityPropertiesBase> Kind>
    Kind* add(std::unique_ptr<Kind> property, const std::string& group)
    {
        Kind* const added = property.get();
        addOrSetAside(std::move(property), group);
        return added;
    }

    /// Appends the property, in place of its namesake if there is one. Always true.
    bool updateProperty(std::unique_ptr<EntityPropertiesBase> property, const std::string& group);
    bool deleteProperty(std::string_view name, std::string_view group = {});

    /// Null when there is no such property, or when it is no `Kind`.
    template <typename Kind = EntityPropertiesBase>
    Kind* getProperty(std::string_view name, std::string_view group = {})
    {
        return dynamic_cast<Kind*>(getPropertyImpl(name, group));
    }
    template <typename Kind = EntityPropertiesBase>
    const Kind* getProperty(std::string_view name, std::string_view group = {}) const
    {
        return dynamic_cast<const Kind*>(getPropertyImpl(name, group));
    }

    /// Like getProperty, but throws bv::ObjectNotFoundException or bv::InvalidTypeException in place of null.
    template <typename Kind = EntityPropertiesBase>
    Kind& require(std::string_view name, std::string_view group = {})
    {
        Kind* const property = getProperty<Kind>(name, group);
        if (!property)
            throwUnavailable(name, group);
        return *property;
    }
    template <typename Kind = EntityPropertiesBase>
    const Kind& require(std::string_view name, std::string_view group = {}) const
    {
        return const_cast<EntityProperties*>(this)->require<Kind>(name, group);
    }

    /// Shows or hides properties that must exist, and tells whether that changed anything.
    bool updateVisibility(std::initializer_list<std::string_view> names, bool visible, std::string_view group = {});

    bool propertyExists(std::string_view name, std::string_view group = {}) const;
    size_t getNumberOfProperties() const { return m_order.size(); }
    bool isEmpty() const { return m_order.empty(); }

    static std::string createKey(std::string_view name, std::string_view group);
    static std::string extractNameFromKey(std::string_view key);
    static bool isKey(std::string_view text) { return text.find('/') != text.npos; }

    /// All lists are in key order.
    std::list<EntityPropertiesBase*> getListOfAllProperties();
    std::list<const EntityPropertiesBase*> getListOfAllProperties() const;
    std::list<std::string> getListOfGroups() const;
    std::list<std::string> getListOfPropertiesForGroup(std::string_view group) const;
    /// The doubles whose name begins with "#". Each holds the value of the expression in its twin without the "#".
    std::list<EntityPropertiesDouble*> getListOfNumericalProperties();
    std::list<EntityPropertiesBase*> getListOfPropertiesWhichNeedUpdate();

    void setAllPropertiesReadOnly();
    void setAllPropertiesNonProtected();

    bool anyPropertyNeedsUpdate() const { return m_needsUpdate; }
    void setNeedsUpdate() { m_needsUpdate = true; }
    /// Derives the set's mark from those of its properties.
    void checkWhetherUpdateNecessary();
    void forceResetUpdateForAllProperties();

    /// Takes over the properties that this set lacks, and empties the other set.
    void merge(EntityProperties& other);

    /// Narrows `combined` to what this set has too, and flags the values that differ. Called on each of several
    /// selected entities, it leaves what one grid can show for all of them.
    void checkMatchingProperties(EntityProperties& combined) const;

    /// Applies an edited set, except for read-only targets and multiple values. Update marks are copied from
    /// `edited`: clear them there first, and only what changes is marked here.
    void readFromProperties(const EntityProperties& edited, EntityBase* root);

    /// The stored form: an object with one member per property, named by its key. With a root, entity lists repair
    /// their references on the way.
    bv::JsonDocument createJsonDocument(EntityBase* root, bool visibleOnly) const;
    std::string createJSON(EntityBase* root, bool visibleOnly) const;

    /// Replaces all properties. One that cannot be read is logged and left out.
    void buildFromJSON(const bv::ConstJsonObject& object, EntityBase* root);
    void buildFromJSON(std::string_view text, EntityBase* root);

    void addToConfiguration(EntityBase* root, bool visibleOnly, bv::PropertyGridCfg& grid) const;

    /// Replaces all properties. One of a kind that entities don't have is logged and left out.
    void buildFromConfiguration(const bv::PropertyGridCfg& grid, EntityBase* root,
                                LoadFromConfigMode mode = LoadFromConfigMode::All);
    /// Adds the properties of one group and of those below it.
    void buildFromConfiguration(const bv::PropertyGroup* group, const EntityTreeIndex& root, LoadFromConfigMode mode);

private:
    using Properties = std::vector<std::unique_ptr<EntityPropertiesBase>>;
    using KeyMap = std::map<std::string, EntityPropertiesBase*, std::less<>>;

    KeyMap::const_iterator find(std::string_view name, std::string_view group) const;
    EntityPropertiesBase* getPropertyImpl(std::string_view name, std::string_view group) const;
    [[noreturn]] void throwUnavailable(std::string_view name, std::string_view group) const;

    /// Drops the property when its key is taken.
    void insert(std::unique_ptr<EntityPropertiesBase> property, const std::string& group,
                Properties::const_iterator position);
    void addOrSetAside(std::unique_ptr<EntityPropertiesBase> property, const std::string& group);
    void deleteAllProperties();

    bool m_needsUpdate = false;
    Properties m_order;
    KeyMap m_byKey;
    std::set<std::pair<std::string, std::string>> m_namesAndKeys;
    Properties m_refused;
};
