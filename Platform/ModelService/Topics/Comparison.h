#pragma once

#include "ModelService/Core/Model.h"

namespace bv {
class ProjectCompareConfig;
}

namespace bv::modelService {

/// Compares the project, by the names of its entities, with another project or version. A folder in "Comparisons" gets
/// the settings and the entities that only one side has. Those that differ are named in the output window.
class Comparison : public Topic {
public:
    explicit Comparison(Model& model);

private:
    using Side = std::map<std::string, EntityBase*>;

    void askForSettings();
    void compare(const Request& request);
    static Side listEntities(EntityContainer& root, const ProjectCompareConfig& settings);
    void reportDifferences(const Side& own, const Side& other, const std::string& otherCollection,
                           const ProjectCompareConfig& settings);

    /// An entry for each entity of one side that the other lacks, except below such an entity.
    template <class Entry>
    void addEntries(const std::string& folder, const Side& having, const Side& lacking);
};

} // namespace bv::modelService
