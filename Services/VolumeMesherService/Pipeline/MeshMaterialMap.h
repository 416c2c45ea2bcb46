#pragma once

#include "BVModelEntities/Entity/EntityVersions.h"

#include <list>
#include <map>
#include <memory>
#include <string>

class EntityGeometry;
class EntityMaterial;

namespace bv::tetMesher {

class Application;
struct TetMeshSettings;

/// The materials of the shapes of one run, and of the background sphere, by name.
class MeshMaterialMap {
public:
    explicit MeshMaterialMap(Application* application);
    ~MeshMaterialMap();

    /// Throws the error text when a material cannot be resolved. Adds each material to the run's inputs.
    void loadMaterials(const std::list<EntityGeometry*>& shapes, const TetMeshSettings& settings,
                       EntityVersions& inputs);
    /// Null for a name that is not loaded.
    EntityMaterial* getMaterial(const std::string& name) const;

private:
    Application* m_application;
    std::map<std::string, std::unique_ptr<EntityMaterial>> m_materials;
};

} // namespace bv::tetMesher
