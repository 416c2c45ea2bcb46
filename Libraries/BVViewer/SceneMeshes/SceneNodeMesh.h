#pragma once

#include "BVViewer/SceneMeshes/SceneNodeMeshBase.h"

namespace bv::viewer {

/// A tetrahedral mesh. It is read, and attaches its shape node, when its first item loads.
class BV_VIEWER_EXPORT SceneNodeMesh : public SceneNodeMeshBase {
public:
    ~SceneNodeMesh() override { destroyChildren(); }

    void setStorage(std::string collectionName, UID meshDataID, UID meshDataVersion);

    /// Whether opaque items show the edges of their tetrahedra in wireframe mode.
    bool getDisplayTetEdges() const { return m_displayTetEdges; }
    void setDisplayTetEdges(bool display);

    const std::vector<std::array<double, 3>>& getNodes() const { return m_nodes; }

    void setWireframe(bool wireframe) override;

private:
    void readMeshData() override;

    std::string m_collectionName;
    UID m_meshDataID = 0;
    UID m_meshDataVersion = 0;
    bool m_displayTetEdges = false;
    std::vector<std::array<double, 3>> m_nodes;
};

} // namespace bv::viewer
