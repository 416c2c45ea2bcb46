#pragma once

#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"

#include <optional>
#include <string>

namespace bv::fdtd {

/// The value of the first property of that name and kind in any group, or nothing where there is none of that kind.
template <typename Kind>
auto findValue(const EntityProperties& properties, const std::string& name)
    -> std::optional<std::decay_t<decltype(std::declval<const Kind&>().getValue())>>
{
    if (const Kind* property = properties.getProperty<Kind>(name))
        return property->getValue();
    return std::nullopt;
}

template <typename Kind, typename Value>
auto valueOr(const EntityProperties& properties, const std::string& name, Value fallback)
{
    return findValue<Kind>(properties, name).value_or(fallback);
}

} // namespace bv::fdtd
