#pragma once

#include "BVModelEntities/Entity/EntityBase.h"
#include "BVModelEntities/Properties/PropertyTypes.h"
#include "OrthoGridService/Pipeline/CartesianMeshMaterial.h"

#include <optional>
#include <string>

class EntityGeometry;

namespace bv::orthogrid {

/// A setting of the entity by name, in any group; one of another type counts as missing.
template <class Kind>
const Kind* findSetting(const EntityBase& entity, std::string_view name)
{
    return entity.getProperties().getProperty<Kind>(name);
}

inline std::optional<double> findDouble(const EntityBase& entity, std::string_view name)
{
    const auto* setting = findSetting<EntityPropertiesDouble>(entity, name);
    return setting ? std::optional<double>(setting->getValue()) : std::nullopt;
}

inline double readDouble(const EntityBase& entity, std::string_view name, double fallback)
{
    return findDouble(entity, name).value_or(fallback);
}

inline bool readBool(const EntityBase& entity, std::string_view name, bool fallback)
{
    const auto* setting = findSetting<EntityPropertiesBoolean>(entity, name);
    return setting ? setting->getValue() : fallback;
}

inline std::optional<std::string> findSelection(const EntityBase& entity, std::string_view name)
{
    const auto* setting = findSetting<EntityPropertiesSelection>(entity, name);
    return setting ? std::optional<std::string>(setting->getValue()) : std::nullopt;
}

/// The record that the material check attached to a shape, or null.
CartesianMeshMaterial* getMaterial(const EntityGeometry& shape);

/// The shape's own priority plus its material's.
double getMeshPriority(const EntityGeometry& shape);

} // namespace bv::orthogrid
