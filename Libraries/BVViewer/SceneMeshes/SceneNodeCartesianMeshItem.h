/*
 * Registers the signed face numbers of one body with the Cartesian mesh above it, and passes a
 * request to load on to that mesh, which reads its data once for all bodies.
 */
#pragma once

#include "BVViewer/SceneMeshes/SceneNodeCartesianMesh.h"
#include "BVViewer/SceneMeshes/SceneNodeMeshItemBase.h"

namespace bv::viewer {

/// One body of a Cartesian mesh.
class BV_VIEWER_EXPORT SceneNodeCartesianMeshItem : public SceneNodeMeshItemBase {
public:
    void setFaces(std::vector<int32_t> signedFaces)
    {
        useFaces(findAncestor<SceneNodeCartesianMesh>(), std::move(signedFaces));
    }

private:
    void load() override
    {
        if (auto* mesh = findAncestor<SceneNodeCartesianMesh>())
            mesh->loadMeshData();
    }
};

} // namespace bv::viewer
