#pragma once

#include "BVModelEntities/Properties/EntityProperties.h"
#include "BVModelEntities/Properties/EntityPropertiesBoolean.h"
#include "BVModelEntities/Properties/EntityPropertiesDouble.h"
#include "BVModelEntities/Properties/EntityPropertiesEntityList.h"
#include "BVModelEntities/Properties/EntityPropertiesInteger.h"
#include "BVModelEntities/Properties/EntityPropertiesSelection.h"
#include "BVModelEntities/Properties/EntityPropertiesString.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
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

/// A count such as a number of steps, from `least` on. An entity stored before its counts had their ranges may hold
/// any number, and one below would run another simulation than the one asked for; it is refused by its name.
inline int32_t countOr(const EntityProperties& properties, const std::string& name, int32_t fallback, int32_t least,
                       const std::string& owner)
{
    const int32_t count = valueOr<EntityPropertiesInteger>(properties, name, fallback);
    if (count < least)
        throw std::runtime_error("\"" + name + "\" of " + owner + " is " + std::to_string(count) +
                                 "; it must be a whole number of at least " + std::to_string(least) + ".");
    return count;
}

/// A number that has no meaning below `least` (or, when `isExclusive`, at it), such as a frequency below 0 or a
/// relative permittivity not above 0; refused by its name.
inline double numberOr(const EntityProperties& properties, const std::string& name, double fallback, double least,
                       const std::string& owner, bool isExclusive = false)
{
    const double number = valueOr<EntityPropertiesDouble>(properties, name, fallback);
    if (!(isExclusive ? number > least : number >= least) || !std::isfinite(number))
        throw std::runtime_error("\"" + name + "\" of " + owner + " is " + NumberText::toText(number) + "; it must be " +
                                 (isExclusive ? "above " : "at least ") + NumberText::toText(least) + ".");
    return number;
}

} // namespace bv::fdtd
