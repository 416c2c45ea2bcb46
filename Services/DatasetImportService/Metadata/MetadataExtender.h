#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVModelEntities/Entity/EntityInformation.h"

#include <list>

namespace bv {
class ApplicationBase;
}

namespace bv::datasetImport {

/// Merges the members of the selected JSON files into the free metadata of the selected series. A member of a file
/// replaces one of the same name in a series; the series' other members stay.
class MetadataExtender {
public:
    explicit MetadataExtender(ApplicationBase& application) : m_application(application) {}

    /// Merges the selected files into the selected series. Reports through the client's output and the user log; a
    /// failure changes no series.
    void extendWithJsonFile(const std::list<EntityInformation>& selection) const;

    /// A copy whose member names, at every depth, have no control characters.
    static void copyWithCleanNames(const JsonValue& source, JsonValue& target, JsonAllocator& allocator);

private:
    void extend(const std::list<EntityInformation>& selection) const;

    ApplicationBase& m_application;
};

} // namespace bv::datasetImport
