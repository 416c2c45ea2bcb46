#pragma once

#include "BVViewer/SceneMeshes/SceneNodeMeshBase.h"

namespace bv::viewer {

/// One meshed body: a colour and a list of its mesh's faces. Its mesh is the nearest one above it in the tree, so link
/// it before it is filled. Without one, it only keeps its flags.
class BV_VIEWER_EXPORT SceneNodeMeshItemBase : public SceneNodeBase {
public:
    ~SceneNodeMeshItemBase() override;

    const Rgb& getColor() const { return m_color; }
    void setColor(const Rgb& color);
    /// Whether its faces can be seen from both sides, as they enclose nothing.
    virtual bool isDoubleSided() const { return true; }

    void setVisible(bool visible) override;
    void setTransparent(bool transparent) override;
    void setWireframe(bool wireframe) override;
    void setHighlighted(bool) override {}
    bool hasVisualisation3D() const override { return true; }

protected:
    void useFaces(SceneNodeMeshBase* mesh, std::vector<int32_t> signedFaces);
    /// Called before a hidden item is shown.
    virtual void load() = 0;
    virtual void updateDrawing();

private:
    SceneNodeMeshBase* m_mesh = nullptr;
    std::vector<int32_t> m_faces;
    Rgb m_color{};
};

} // namespace bv::viewer
