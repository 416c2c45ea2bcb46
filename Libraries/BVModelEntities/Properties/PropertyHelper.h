#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/PropertyTypes.h"

/// Typed access to one property of an entity, by its name and, where names repeat, its group:
///
///     const double radius = PropertyHelper::getDoublePropertyValue(this, "Radius");
///     PropertyHelper::setBoolPropertyValue(true, this, "Visible", "Grid");
///
/// A missing property throws bv::ObjectNotFoundException, and one of another type bv::InvalidTypeException, before
/// anything is read or changed.
class BV_MODEL_ENTITIES_EXPORT PropertyHelper {
    using Text = std::string_view;

    template <typename Kind>
    struct PropertyGetter {
        Kind* operator()(EntityBase* entity, Text name, Text group = {}) const
        {
            return &entity->getProperties().require<Kind>(name, group);
        }
        const Kind* operator()(const EntityBase* entity, Text name, Text group = {}) const
        {
            return &entity->getProperties().require<Kind>(name, group);
        }
    };

    template <typename Kind, auto Get = &Kind::getValue>
    struct ValueGetter {
        auto operator()(const EntityBase* entity, Text name, Text group = {}) const
        {
            return (entity->getProperties().require<Kind>(name, group).*Get)();
        }
    };

    template <typename Kind, typename Value, auto Set = &Kind::setValue>
    struct ValueSetter {
        void operator()(const Value& value, EntityBase* entity, Text name, Text group = {}) const
        {
            (entity->getProperties().require<Kind>(name, group).*Set)(value);
        }
    };

public:
    /// (entity, name, group) gives the property, never null.
    static constexpr PropertyGetter<EntityPropertiesBase> getPropertyBase{};
    static constexpr PropertyGetter<EntityPropertiesBoolean> getBoolProperty{};
    static constexpr PropertyGetter<EntityPropertiesInteger> getIntegerProperty{};
    static constexpr PropertyGetter<EntityPropertiesDouble> getDoubleProperty{};
    static constexpr PropertyGetter<EntityPropertiesString> getStringProperty{};
    static constexpr PropertyGetter<EntityPropertiesSelection> getSelectionProperty{};
    static constexpr PropertyGetter<EntityPropertiesColor> getColourProperty{};
    static constexpr PropertyGetter<EntityPropertiesEntityList> getEntityListProperty{};
    static constexpr PropertyGetter<EntityPropertiesProjectList> getEntityProjectListProperty{};
    static constexpr PropertyGetter<EntityPropertiesGuiPainter> getPainterProperty{};

    /// (entity, name, group) gives a copy of the value. Only a painter stays with its property.
    static constexpr ValueGetter<EntityPropertiesBoolean> getBoolPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesInteger> getIntegerPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesDouble> getDoublePropertyValue{};
    static constexpr ValueGetter<EntityPropertiesString> getStringPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesProjectList> getProjectPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesGuiPainter> getPainterPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesColor> getColourPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesSelection> getSelectionPropertyValue{};
    static constexpr ValueGetter<EntityPropertiesEntityList, &EntityPropertiesEntityList::getValueID>
        getEntityListPropertyValueID{};
    static constexpr ValueGetter<EntityPropertiesEntityList, &EntityPropertiesEntityList::getValueName>
        getEntityListPropertyValueName{};
    static constexpr ValueGetter<EntityPropertiesBase, &EntityPropertiesBase::getVisible> getPropertyVisible{};

    /// (value, entity, name, group) sets the value.
    static constexpr ValueSetter<EntityPropertiesBoolean, bool> setBoolPropertyValue{};
    static constexpr ValueSetter<EntityPropertiesInteger, int32_t> setIntegerPropertyValue{};
    static constexpr ValueSetter<EntityPropertiesDouble, double> setDoublePropertyValue{};
    static constexpr ValueSetter<EntityPropertiesString, std::string> setStringPropertyValue{};
    static constexpr ValueSetter<EntityPropertiesProjectList, std::string> setProjectPropertyValue{};
    static constexpr ValueSetter<EntityPropertiesGuiPainter, const bv::Painter2D*> setPainterPropertyValue{};
    static constexpr ValueSetter<EntityPropertiesColor, bv::Color> setColourPropertyValue{};
    static constexpr ValueSetter<EntityPropertiesBase, bool, &EntityPropertiesBase::setVisible> setPropertyVisible{};

    /// Throws std::runtime_error for a text that is no option, even where custom values are allowed.
    static void setSelectionPropertyValue(const std::string& value, EntityBase* entity, Text name, Text group = {});
    /// Replaces the options and selects the first.
    static void setSelectionPropertyValue(const EntityPropertiesSelection::Texts& options, EntityBase* entity,
                                          Text name, Text group = {});

    static bool hasProperty(const EntityBase* entity, Text name, Text group = {});
};
