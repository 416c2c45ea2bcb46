#pragma once

#include "BVGui/Properties/PropertyBase.h"
#include "BVModelEntities/Export.h"
#include "BVModelEntities/Properties/EntityTreeIndex.h"

#include <memory>
#include <string>
#include <utility>

namespace bv {
class Property;
class PropertyGridCfg;
} // namespace bv

class EntityProperties;

/// What every property of an entity has, whatever the type of its value.
///
/// A setter of a value marks the property, and the set that holds it, as needing an update when the value changes.
/// The setters of this class never do. Wherever a root is asked for, an entity or null will do: only entity lists
/// look at it.
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesBase {
public:
    enum eType {
        DOUBLE,
        INTEGER,
        BOOLEAN,
        STRING,
        SELECTION,
        COLOR,
        ENTITYLIST,
        PROJECTLIST,
        GUIPAINTER,
        EXTENDEDENTITYLIST
    };
    using ValueHandlingType = bv::PropertyBase::ValueHandlingType;

    explicit EntityPropertiesBase(std::string name = {}) : m_name(std::move(name)) {}
    /// A copy belongs to no set, and an assigned property stays in its own.
    EntityPropertiesBase(const EntityPropertiesBase& other);
    EntityPropertiesBase& operator=(const EntityPropertiesBase& other);
    virtual ~EntityPropertiesBase();

    virtual std::unique_ptr<EntityPropertiesBase> createCopy() const = 0;
    virtual eType getType() const = 0;
    virtual std::string getTypeString() const = 0;

    /// Whether one entry of the property grid can stand for both properties.
    virtual bool isCompatible(const EntityPropertiesBase*) const { return true; }
    virtual bool hasSameValue(const EntityPropertiesBase* other) const = 0;

    virtual void addToConfiguration(bv::PropertyGridCfg& grid, const EntityTreeIndex& root) = 0;
    virtual void setFromConfiguration(const bv::Property* property, const EntityTreeIndex& root);

    /// The stored form. The name is not part of it: the set keeps that in the member's key.
    virtual void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, const EntityTreeIndex& root);
    virtual void readFromJsonObject(const bv::ConstJsonObject& object, const EntityTreeIndex& root);

    /// Takes everything but the name and the group. The other's update mark is taken too, before values are compared.
    virtual void copySettings(const EntityPropertiesBase* other, const EntityTreeIndex& root);

    virtual ValueHandlingType getCurrentValueHandlingType() const { return ValueHandlingType::Value; }

    void setContainer(EntityProperties* container) { m_container = container; }

    bool needsUpdate() const { return m_state.needsUpdate; }
    void setNeedsUpdate();
    /// The set keeps its own mark.
    void resetNeedsUpdate() { m_state.needsUpdate = false; }

    /// A set files a property when it takes it in, so name and group must be final by then.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getGroup() const { return m_group; }
    void setGroup(std::string group) { m_group = std::move(group); }

    /// The property stands for several entities whose values differ.
    bool hasMultipleValues() const { return m_state.multipleValues; }
    void setHasMultipleValues(bool multipleValues) { m_state.multipleValues = multipleValues; }

    const std::string& getToolTip() const { return m_state.toolTip; }
    bool getReadOnly() const { return m_state.readOnly; }
    /// The user cannot delete a protected property.
    bool getProtected() const { return m_state.isProtected; }
    bool getVisible() const { return m_state.visible; }
    bool getErrorState() const { return m_state.errorState; }
    bool getGroupChanges() const { return m_state.groupChanges; }

    EntityPropertiesBase& setToolTip(std::string toolTip) { return store(m_state.toolTip, std::move(toolTip)); }
    EntityPropertiesBase& setReadOnly(bool readOnly) { return store(m_state.readOnly, readOnly); }
    EntityPropertiesBase& setProtected(bool isProtected) { return store(m_state.isProtected, isProtected); }
    EntityPropertiesBase& setVisible(bool visible) { return store(m_state.visible, visible); }
    EntityPropertiesBase& setErrorState(bool errorState) { return store(m_state.errorState, errorState); }
    EntityPropertiesBase& setGroupChanges(bool groupChanges) { return store(m_state.groupChanges, groupChanges); }

    /// Like setVisible, and tells whether that changed anything.
    bool updateVisible(bool visible) { return std::exchange(m_state.visible, visible) != visible; }

protected:
    /// Gives the grid property the flags and the tool tip, and puts it into the root group of this property's group.
    void setupPropertyData(bv::PropertyGridCfg& grid, std::unique_ptr<bv::Property> property) const;

    template <typename Field, typename Value>
    void assignAndMark(Field& field, Value&& value)
    {
        if (field == value)
            return;
        field = std::forward<Value>(value);
        setNeedsUpdate();
    }

    /// Logs on behalf of the class's setFromConfiguration when the grid property is of another kind.
    template <typename GridProperty>
    static const GridProperty* castGridProperty(const bv::Property* property, const char* className)
    {
        const auto* cast = dynamic_cast<const GridProperty*>(property);
        if (!cast)
            logFailedCast(className);
        return cast;
    }

private:
    struct State {
        std::string toolTip;
        bool needsUpdate = false;
        bool multipleValues = false;
        bool readOnly = false;
        bool isProtected = true;
        bool visible = true;
        bool errorState = false;
        bool groupChanges = false;
    };

    template <typename Field>
    EntityPropertiesBase& store(Field& field, Field value)
    {
        field = std::move(value);
        return *this;
    }

    static void logFailedCast(const std::string& className);

    EntityProperties* m_container = nullptr;
    std::string m_name;
    std::string m_group;
    State m_state;
};

/// What each property type would repeat. `Kind` has a static `typeString`.
template <typename Kind, EntityPropertiesBase::eType Type, typename Base = EntityPropertiesBase>
class BV_MODEL_ENTITIES_EXPORT EntityPropertiesKind : public Base {
public:
    using Base::Base;

    std::unique_ptr<EntityPropertiesBase> createCopy() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }
    EntityPropertiesBase::eType getType() const override { return Type; }
    std::string getTypeString() const override { return Kind::typeString(); }
};
