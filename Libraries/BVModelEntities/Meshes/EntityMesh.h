#pragma once

#include "BVModelEntities/Entity/EntityContainer.h"

/// The base of the meshes in the project tree. It has no class name of its own.
class BV_MODEL_ENTITIES_EXPORT EntityMesh : public EntityContainer {
public:
    using EntityContainer::EntityContainer;

protected:
    /// The context menu of a mesh, whose "Update" presses the given button of the tool bar.
    void fillMeshMenu(const bv::MenuRequestData* request, bv::MenuCfg& menu, const std::string& updateButton);
};
