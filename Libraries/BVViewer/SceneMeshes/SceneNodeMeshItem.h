#pragma once

#include "BVViewer/SceneMeshes/SceneNodeMeshItemBase.h"

namespace bv::viewer {

/// One body of a tetrahedral mesh, stored under the ID and version of its tree item. It has a shape node only once the
/// edges of its tetrahedra are loaded.
class BV_VIEWER_EXPORT SceneNodeMeshItem : public SceneNodeMeshItemBase {
public:
    /// The edges' ID is 0 when there are none.
    void setStorage(std::string collectionName, UID tetEdgesID, UID tetEdgesVersion);
    /// Only the first call does anything. Showing a hidden item calls it too.
    void loadMeshItem();
    void setDisplayTetEdges(bool display);

    bool isDoubleSided() const override { return !m_hasTets; }
    void getPrefetch(std::string& collectionName, EntityVersions& documents) override;

private:
    void load() override { loadMeshItem(); }
    void updateDrawing() override;
    void loadTetEdges();

    std::string m_collectionName;
    UID m_tetEdgesID = 0;
    UID m_tetEdgesVersion = 0;
    bool m_needsLoading = true;
    bool m_hasTets = false;
    bool m_displayTetEdges = false;
    osg::ref_ptr<osg::Geode> m_tetEdges;
};

} // namespace bv::viewer
