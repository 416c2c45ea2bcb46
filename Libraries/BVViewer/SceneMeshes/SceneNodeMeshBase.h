#pragma once

#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Scene/SceneNodeContainer.h"

#include <osg/Geode>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace bv::bson {
class View;
}

namespace bv::viewer {

class SceneNodeMeshItemBase;

/// How one face of a mesh is drawn.
struct MeshFaceStatus {
    bool visible = false;
    /// Seen from the side to which its normals point.
    bool positive = false;
    bool doubleSided = false;
    bool transparent = false;
    bool wireframe = false;
    Rgb color{};
};

/// A mesh of any kind. It owns the drawings of all faces, each built once; its items, which share the faces between
/// them, decide how these are shown. Items name a face by its ID, negated when they lie behind it.
class BV_VIEWER_EXPORT SceneNodeMeshBase : public SceneNodeContainer {
public:
    SceneNodeMeshBase();
    ~SceneNodeMeshBase() override;

    /// Reads the stored faces. Only the first call does anything, whether or not it finds them.
    void loadMeshData();
    bool needsLoading() const { return m_needsLoading; }

    void addFaceItem(SceneNodeMeshItemBase* item, int32_t signedFace);
    void removeItemFaces(SceneNodeMeshItemBase* item, const std::vector<int32_t>& signedFaces);
    /// Follows the state of the faces' items. Unless forced, a face whose status stays the same is not touched.
    void updateFaces(const std::vector<int32_t>& signedFaces, bool forced);
    /// Draws all faces afresh, as after a change of the settings.
    void updateShownFaces();
    MeshFaceStatus getFaceStatus(int32_t faceID) const;

    void setTransparency(double transparency) override;
    bool hasVisualisation3D() const override { return true; }

protected:
    struct FaceDrawing {
        osg::ref_ptr<osg::Geode> surface;
        osg::ref_ptr<osg::Geode> edges;
    };

    virtual void readMeshData() = 0;
    /// Fetches all faces of a stored list with one query, and draws them hidden. Damaged ones are logged and left out.
    void readFaces(const char* listType, UID listID, UID listVersion, const char* faceType,
                   const std::function<FaceDrawing(bson::View)>& draw);
    FaceDrawing createFaceDrawing(GLenum mode, osg::Vec3Array* vertices, osg::Vec3Array* normals, GLenum edgeMode,
                                  osg::Vec3Array* edgeVertices) const;

private:
    struct FaceUser {
        SceneNodeMeshItemBase* item;
        bool positive;
    };
    struct Face {
        FaceDrawing drawing;
        /// Of the surface in the switch of all faces, where the edges follow it.
        unsigned position = 0;
        std::vector<FaceUser> users;
        std::optional<MeshFaceStatus> status;
        const SceneNodeMeshItemBase* shownItem = nullptr;
    };

    void updateFace(Face& face, bool forced);
    const FaceUser* chooseUser(const Face& face) const;
    void setFaceStatus(Face& face, const MeshFaceStatus& status, bool forced);
    void applyFaceStatus(const FaceDrawing& face, const MeshFaceStatus& status) const;
    void setShownItem(Face& face, SceneNodeMeshItemBase* item);

    std::map<int64_t, Face> m_faces;
    osg::ref_ptr<osg::Switch> m_faceSwitch = new osg::Switch;
    bool m_needsLoading = true;
};

} // namespace bv::viewer
