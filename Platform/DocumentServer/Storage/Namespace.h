#pragma once

#include <string>
#include <string_view>

namespace bv::docserver {

/// The name of a collection with that of its database.
struct Namespace {
    std::string database;
    std::string collection;

    /// Throws when one of the names is not allowed.
    static Namespace checked(std::string_view database, std::string_view collection);

    std::string toString() const { return database + '.' + collection; }
    auto operator<=>(const Namespace&) const = default;
};

} // namespace bv::docserver
