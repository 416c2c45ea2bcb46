/*
 * Builds a `Namespace` from two names, or throws `InvalidNamespace` if either breaks the rules on
 * length and characters.
 */
#include "DocumentServer/Storage/Namespace.h"

#include "DocumentServer/Runtime/Error.h"

namespace bv::docserver {

Namespace Namespace::checked(std::string_view database, std::string_view collection)
{
    using namespace std::string_view_literals;
    constexpr size_t maxDatabaseLength = 63;
    constexpr size_t maxLength = 255;

    // The `sv` suffix keeps the NUL in the set; as a plain C string the set would end before it.
    const bool validDatabase = !database.empty() && database.size() <= maxDatabaseLength &&
                               database.find_first_of("/\\. \"$\0"sv) == std::string_view::npos;
    const bool validCollection = !collection.empty() && !collection.starts_with('.') &&
                                 !collection.starts_with("system.") &&
                                 collection.find_first_of("$\0"sv) == std::string_view::npos;
    // Leaves room for the joining point: 63 + 191 bytes pass, making 255 with it, while 63 + 192
    // are refused.
    if (!validDatabase || !validCollection || database.size() + collection.size() >= maxLength)
        throw Error(codes::InvalidNamespace, "Invalid namespace specified '", database, ".", collection, "'");
    return {std::string(database), std::string(collection)};
}

} // namespace bv::docserver
