#include "BVViewer/SceneMeshes/SceneNodeMeshItemBase.h"

namespace bv::viewer {

SceneNodeMeshItemBase::~SceneNodeMeshItemBase()
{
    if (m_mesh)
        m_mesh->removeItemFaces(this, m_faces);
}

void SceneNodeMeshItemBase::useFaces(SceneNodeMeshBase* mesh, std::vector<int32_t> signedFaces)
{
    if (m_mesh)
        m_mesh->removeItemFaces(this, m_faces);
    m_mesh = mesh;
    m_faces = std::move(signedFaces);
    if (!m_mesh)
        return;
    for (const int32_t signedFace : m_faces)
        m_mesh->addFaceItem(this, signedFace);
    updateDrawing();
}

void SceneNodeMeshItemBase::updateDrawing()
{
    if (m_mesh)
        m_mesh->updateFaces(m_faces, false);
}

void SceneNodeMeshItemBase::setColor(const Rgb& color)
{
    m_color = color;
    updateDrawing();
}

void SceneNodeMeshItemBase::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    if (visible)
        load();
    SceneNodeBase::setVisible(visible);
    updateDrawing();
}

void SceneNodeMeshItemBase::setTransparent(bool transparent)
{
    if (transparent == isTransparent())
        return;
    SceneNodeBase::setTransparent(transparent);
    updateDrawing();
}

void SceneNodeMeshItemBase::setWireframe(bool wireframe)
{
    if (wireframe == isWireframe())
        return;
    SceneNodeBase::setWireframe(wireframe);
    updateDrawing();
}

} // namespace bv::viewer
