#pragma once

#include "BVViewer/SceneMeshes/SceneNodeMeshBase.h"

namespace bv::viewer {

/// A Cartesian mesh with its grid planes. The caller attaches its shape node.
class BV_VIEWER_EXPORT SceneNodeCartesianMesh : public SceneNodeMeshBase {
public:
    /// The nodes' ID is 0 when all faces are those of grid cells.
    void setStorage(UID faceListID, UID faceListVersion, UID nodesID, UID nodesVersion);
    /// Shows with the next lines.
    void setMeshLineColor(const Rgb& color) { m_lineColor = color; }
    void setMeshLines(std::vector<double> x, std::vector<double> y, std::vector<double> z);
    void setShowMeshLines(bool show);

    void setVisible(bool visible) override;
    void setTransparent(bool) override {}
    void setWireframe(bool) override {}
    void setHighlighted(bool) override {}

private:
    void readMeshData() override;

    UID m_faceListID = 0;
    UID m_faceListVersion = 0;
    UID m_nodesID = 0;
    UID m_nodesVersion = 0;
    std::array<std::vector<double>, 3> m_lines;
    Rgb m_lineColor{};
    bool m_showLines = true;
    osg::ref_ptr<osg::Geode> m_linesNode;
};

} // namespace bv::viewer
