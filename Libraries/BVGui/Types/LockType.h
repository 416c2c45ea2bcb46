#pragma once

#include "BVGui/Export.h"
#include "BVSystem/Types/Flags.h"

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

namespace bv {

/// The areas of the user interface that a lock can cover. `All` is a flag of its own, not the union of the others.
enum class LockType : uint64_t {
    None = 0,
    ViewWrite = 0x1,
    ViewRead = 0x2,
    ModelWrite = 0x4,
    ModelRead = 0x8,
    Properties = 0x10,
    NavigationWrite = 0x20,
    NavigationAll = 0x40,
    All = 0x80,
};
BV_FLAG_OPERATORS(LockType)

/// Both conversions log what they do not know and fall back to `None`.
BV_GUI_EXPORT std::string toString(LockType type);
BV_GUI_EXPORT LockType stringToLockType(std::string_view text);

using LockTypes = Flags<LockType>;

/// Every lock type but `None`.
BV_GUI_EXPORT std::list<LockType> getAllLockTypes();

/// The set flags, and their names, from the lowest bit upwards.
BV_GUI_EXPORT std::list<LockType> getAllSetFlags(LockTypes flags);
BV_GUI_EXPORT std::list<std::string> toStringList(LockTypes flags);

/// Unknown names are logged and left out.
template <typename Names = std::list<std::string>>
LockTypes stringListToLockTypes(const Names& names)
{
    LockTypes flags;
    for (const auto& name : names)
        flags |= stringToLockType(name);
    return flags;
}

} // namespace bv
