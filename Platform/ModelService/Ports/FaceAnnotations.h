#pragma once

#include "ModelService/Core/Model.h"

#include <array>

class EntityFaceAnnotation;

namespace bv::modelService {

/// Makes annotations, terminals and waveguide ports of the faces that the user has picked for a service, and keeps
/// them on those faces while the bodies are rebuilt or renamed.
class FaceAnnotations : public Topic {
public:
    explicit FaceAnnotations(Model& model);

    void treeLoaded() override;
    void entityPlaced(EntityBase& entity) override;
    void entityGone(UID id) override { m_sources.erase(id); }
    void requestFinishing() override;

private:
    /// What an annotation's picture was made of.
    struct Source {
        struct Face {
            std::string bodyName;
            std::string faceName;
            /// 0 for a body that does not exist.
            UID bodyID = 0;
            UID facetsVersion = 0;

            bool operator==(const Face&) const = default;
        };

        std::vector<Face> faces;
        std::array<double, 3> color{};

        bool operator==(const Source&) const = default;
    };

    void createFromPicks(const Request& request);
    Source findSource(const EntityFaceAnnotation& annotation) const;
    void followRenamedBodies(EntityFaceAnnotation& annotation, const Source& former) const;
    void rebuild(EntityFaceAnnotation& annotation, const Source& source);

    std::map<UID, Source> m_sources;
};

} // namespace bv::modelService
