#pragma once

#include "BVDataStorage/Bson/Document.h"
#include "BVModelEntities/Entity/EntityVersions.h"

#include <array>
#include <functional>

namespace bv::viewer {

/// Hands a document of the current project to `read`, if it exists and has that schema type in version 1. When `read`
/// throws, the document is logged as damaged. True when it was read to the end.
bool readStoredData(const std::string& schemaType, UID entityID, UID version,
                    const std::function<void(bson::View)>& read);

/// The entries of three parallel arrays, such as "Coord" with "XYZ". Throws when their lengths differ.
std::vector<std::array<double, 3>> readTriples(bson::View document, const std::string& prefix,
                                               std::string_view suffixes);

/// Writes one log line for all elements of an entity that refer to something missing, if there are any.
void logSkippedElements(const std::string& entityName, size_t count);

} // namespace bv::viewer
