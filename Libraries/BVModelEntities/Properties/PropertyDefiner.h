#pragma once

#include "BVModelEntities/Properties/PropertyTypes.h"

#include <limits>

/// Defines the properties of one group, with the template defaults of one category:
///
///     const PropertyDefiner mesh(getProperties(), "Mesh", "Tetrahedral Meshing");
///     mesh.addDouble("Maximum edge length", 0.0).setSuffix(" mm").setToolTip("Zero means no limit.");
///     mesh.addSelection("Algorithm", {"Delaunay", "Frontal"}, "Delaunay");
///     mesh.inGroup("Statistics").addInteger("Nodes", 0).setReadOnly(true);
///
/// In a chain, the setters of the property's own type come before those that all properties have.
class PropertyDefiner {
public:
    PropertyDefiner(EntityProperties& properties, std::string group, std::string defaultCategory = {})
        : m_properties(properties), m_group(std::move(group)), m_category(std::move(defaultCategory))
    {}

    PropertyDefiner inGroup(std::string group) const { return {m_properties, std::move(group), m_category}; }

    EntityPropertiesBoolean& addBool(const std::string& name, bool value) const
    {
        return add<EntityPropertiesBoolean>(name, value);
    }

    EntityPropertiesInteger& addInteger(const std::string& name, int32_t value) const
    {
        return add<EntityPropertiesInteger>(name, value);
    }

    EntityPropertiesInteger& addInteger(const std::string& name, int32_t value, int32_t min, int32_t max) const
    {
        return add<EntityPropertiesInteger>(name, value, min, max);
    }

    /// A count or an index, from `min` on: a number of steps is at least 1, an index at least 0.
    EntityPropertiesInteger& addCount(const std::string& name, int32_t value, int32_t min) const
    {
        return addInteger(name, value, min, std::numeric_limits<int32_t>::max());
    }

    EntityPropertiesDouble& addDouble(const std::string& name, double value) const
    {
        return add<EntityPropertiesDouble>(name, value);
    }

    EntityPropertiesDouble& addDouble(const std::string& name, double value, double min, double max) const
    {
        return add<EntityPropertiesDouble>(name, value, min, max);
    }

    /// A number that has no meaning at `bound` or below, such as a length or a relative permittivity above 0.
    EntityPropertiesDouble& addDoubleAbove(const std::string& name, double value, double bound) const
    {
        return addDouble(name, value, bound, std::numeric_limits<double>::max()).setMinExcluded(true);
    }

    EntityPropertiesString& addString(const std::string& name, const std::string& value = {}) const
    {
        return add<EntityPropertiesString>(name, value);
    }

    EntityPropertiesSelection& addSelection(const std::string& name, const EntityPropertiesSelection::Texts& options,
                                            const std::string& value) const
    {
        return add<EntityPropertiesSelection>(name, options, value);
    }

    /// The channels are from 0 to 255.
    EntityPropertiesColor& addColor(const std::string& name, const std::array<int, 3>& rgb) const
    {
        return add<EntityPropertiesColor>(name, rgb);
    }

    EntityPropertiesGuiPainter& addPainter(const std::string& name, std::unique_ptr<bv::Painter2D> painter) const
    {
        return add<EntityPropertiesGuiPainter>(name, std::move(painter));
    }

    EntityPropertiesProjectList& addProjectList(const std::string& name, const std::string& project) const
    {
        return add<EntityPropertiesProjectList>(name, project);
    }

    EntityPropertiesEntityList& addEntityList(const std::string& name, const std::string& containerName,
                                              bv::UID containerID, const std::string& valueName = {},
                                              bv::UID valueID = bv::invalidUID) const
    {
        return add<EntityPropertiesEntityList>(name, containerName, containerID, valueName, valueID);
    }

    EntityPropertiesExtendedEntityList& addExtendedEntityList(const std::string& name, const std::string& containerName,
                                                              bv::UID containerID, const std::string& valueName = {},
                                                              bv::UID valueID = bv::invalidUID) const
    {
        return add<EntityPropertiesExtendedEntityList>(name, containerName, containerID, valueName, valueID);
    }

private:
    template <typename Kind, typename... Values>
    Kind& add(const std::string& name, Values&&... values) const
    {
        return *Kind::createProperty(m_group, name, std::forward<Values>(values)..., m_category, m_properties);
    }

    EntityProperties& m_properties;
    std::string m_group;
    std::string m_category;
};
