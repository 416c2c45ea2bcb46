#pragma once

#include "ModelService/Core/Model.h"

class ProjectToCollectionConverter;

namespace bv::modelService {

/// Reads other projects, with the rights of the session's user, and never changes them.
class OtherProjects : public Topic {
public:
    explicit OtherProjects(Model& model);
    ~OtherProjects() override;

    /// Also of the open project, by its name or as "<Current project>". Throws for one that the user cannot open.
    std::string findCollection(const std::string& projectName);

    /// The tree of a version, or else of the active one. It lasts until the next call, and its entities can read their
    /// data only while DataBase names that collection.
    EntityContainer& read(const std::string& collection, std::string version = {});

private:
    struct Snapshot {
        std::string collection;
        ModelState state;
        std::unique_ptr<EntityContainer> root;
    };

    ReturnMessage getVersionGraph(const Request& request);
    JsonDocument getEntities(const Request& request);

    std::unique_ptr<ProjectToCollectionConverter> m_converter;
    std::unique_ptr<Snapshot> m_latest;
};

} // namespace bv::modelService
