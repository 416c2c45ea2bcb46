#pragma once

#include "BVCore/Export.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

namespace bv {

/// Operations on the names of entities, which are paths such as "Geometry/Box/Face1". The topology level of a name is
/// the number of slashes in it.
class BV_CORE_EXPORT EntityName {
public:
    struct NamingBehavior {
        /// Stands between a name and its number.
        std::string delimiter = "_";

        /// Numbers even a name that is free.
        bool alwaysNumbered = false;

        int32_t firstNumber = 1;
    };

    EntityName() = delete;

    static size_t getTopologyLevel(std::string_view name);

    /// Empty for a name of the top level.
    static std::string getParentPath(std::string_view name);

    /// The component at the level, if the name has one. For -1 it is the last component, which every name has.
    static std::optional<std::string> getSubName(std::string_view name, int topologyLevel = -1);

    /// Whether the name is the parent's or lies below it, at any depth. Everything lies below the empty name.
    static bool isChildOf(std::string_view name, std::string_view parent);

    /// Replaces as many leading components as the new parent has. Logs and throws OutOfBoundsException when that would
    /// leave nothing of the name.
    static std::string changeParentPath(std::string_view name, std::string_view newParent);

    /// The last component of the name below the new parent, whatever their levels.
    static std::string changeParentWithTopo(std::string_view name, std::string_view newParent);

    /// A full name in the parent that is not among the existing full names.
    static std::string createUniqueEntityName(std::string_view parent, const std::list<std::string>& existingNames,
                                              std::string_view name, const NamingBehavior& behavior);
    static std::string createUniqueEntityName(std::string_view parent, const std::list<std::string>& existingNames,
                                              std::string_view name);

    /// What remains of each name below the deepest folder that all of them share.
    static std::list<std::string> removeMatchingParentPaths(std::list<std::string> names);
};

} // namespace bv
