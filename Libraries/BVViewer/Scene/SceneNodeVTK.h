#pragma once

#include "BVViewer/Scene/SceneNodeBase.h"

namespace bv::viewer {

/// A result that a service has stored as a ready scene. It is read when first shown, and brings its colour scale.
class BV_VIEWER_EXPORT SceneNodeVTK : public SceneNodeBase {
public:
    ~SceneNodeVTK() override;

    /// Replaces the scene, and attaches the shape node the first time. While there is no readable scene, showing the
    /// node asks the client for one. The data is read from the current project, whatever the collection name.
    void setDataFromStorage(const std::string& collectionName, UID dataID, UID dataVersion,
                            const std::string& colorScale);

    /// Adds the stored scene that the node refers to, and whether it has been read and drawn.
    void getDebugInformation(JsonValue& object, JsonAllocator& allocator) const override;
    void setVisible(bool visible) override;
    /// Dims the result to a quarter of its intensity.
    void setTransparent(bool transparent) override;
    void setWireframe(bool wireframe) override;
    void setHighlighted(bool highlighted) override;
    bool hasVisualisation3D() const override { return true; }
    bool blocksTransformation() const override { return true; }

private:
    void load();
    osg::ref_ptr<osg::Node> createNodeFromStorage();
    std::string readBinaryData() const;
    void setColorScaleActive(bool active);

    /// Null until it is read.
    osg::ref_ptr<osg::Node> m_scene;
    UID m_dataID = 0;
    UID m_dataVersion = 0;
    std::string m_colorScale;
};

} // namespace bv::viewer
