#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"

namespace bv::json {

/// Copies the members of the source into the destination object. Where both have a member of the same name and kind,
/// objects and arrays are merged and other values are replaced. Where the kinds differ, it throws std::runtime_error
/// (keeping what was merged so far) or leaves the member as it is. A source that is no object changes nothing.
BV_CORE_EXPORT void mergeObjects(JsonValue& destination, const JsonValue& source, JsonAllocator& allocator,
                                 bool throwOnTypeConflict = true);

/// Appends copies of the source's entries. Unless both are arrays, it throws std::runtime_error or does nothing.
BV_CORE_EXPORT void mergeArrays(JsonValue& destination, const JsonValue& source, JsonAllocator& allocator,
                                bool throwOnFailure = true);

} // namespace bv::json
