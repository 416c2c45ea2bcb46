/*
 * Passes display settings down to the scene nodes and reduces many inputs to two shared results:
 * one placement for the working plane and one colour scale for the overlay. The display setters
 * walk the node tree and store nothing in the model. The placement comes from the selected nodes,
 * with the active coordinate system as fallback, and is handed to the viewers. Colour scales are
 * kept by entity name, and the overlay is worked out again from all of them when an active one
 * changes.
 */
#include "BVViewer/Model/Model.h"
#include "BVViewer/Model/NodeWalk.h"
#include "BVViewer/Scene/SceneNodeAnnotation.h"
#include "BVViewer/Scene/SceneNodeContainer.h"
#include "BVViewer/Scene/SceneNodeCoordinateSystem.h"
#include "BVViewer/SceneGeometry/IntersectionCapCalculator.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/SceneMeshes/SceneNodeMeshBase.h"
#include "BVViewer/Widget/Viewer.h"

#include <algorithm>
#include <optional>

// What applies to the whole scene: display settings, caps, the working plane and the colour scale.

namespace bv::viewer {

namespace {

// The tolerance is absolute and holds for each of the 16 elements: 0.5 and 0.5000005 match, 10 and
// 10.00001 do not.
bool isSamePlacement(const osg::Matrixd& first, const osg::Matrixd& second)
{
    return std::equal(first.ptr(), first.ptr() + 16, second.ptr(),
                      [](double a, double b) { return std::abs(a - b) <= 1e-6; });
}

void removeCaps(SceneNodeGeometry* body)
{
    body->removeCutCapFaces();
    body->removeCutCapOutline();
}

} // namespace

void Model::setWireframe(SceneNodeBase* branch, bool on)
{
    forEachNode(branch, [on](SceneNodeBase* node) { node->setWireframe(on); });
}

void Model::setHighlightColor(const Color& color)
{
    const auto apply = [&](auto* node) { node->setHighlightColor(color); };
    forEachNode<SceneNodeGeometry>(m_sceneNodesRoot.get(), apply);
    forEachNode<SceneNodeAnnotation>(m_sceneNodesRoot.get(), apply);
}

void Model::setHighlightLineWidth(double width)
{
    const auto apply = [=](auto* node) { node->setHighlightLineWidth(width); };
    forEachNode<SceneNodeGeometry>(m_sceneNodesRoot.get(), apply);
    forEachNode<SceneNodeAnnotation>(m_sceneNodesRoot.get(), apply);
}

void Model::setTransparency(double transparency)
{
    forEachNode(m_sceneNodesRoot.get(), [=](SceneNodeBase* node) { node->setTransparency(transparency); });
}

void Model::updateEdgeColors()
{
    forEachNode<SceneNodeGeometry>(m_sceneNodesRoot.get(), [](auto* body) { body->applyEdgeColorSettings(); });
}

void Model::updateMeshShownFaces()
{
    forEachNode<SceneNodeMeshBase>(m_sceneNodesRoot.get(), [](auto* mesh) { mesh->updateShownFaces(); });
}

void Model::updateCutCaps(const osg::Vec3d& normal, const osg::Vec3d& point, double length)
{
    // Only with a unit normal is the dot product below a distance. For a body of radius 5 at the
    // origin, a plane through (0, 0, 3) with normal (0, 0, 2) is 3 away and cuts it; unscaled, the
    // result would be 6 and the caps would be removed.
    osg::Vec3d unitNormal = normal;
    unitNormal.normalize();
    forEachNode<SceneNodeGeometry>(m_sceneNodesRoot.get(), [&](SceneNodeGeometry* body) {
        if (!body->isVisible() || !body->getShapeNode() || !body->getShapeNode()->getBound().valid())
            return;
        const osg::BoundingSphere bounds = body->getShapeNode()->getBound();
        if (bounds.radius() < std::abs((point - bounds.center()) * unitNormal))
            removeCaps(body);
        else
            IntersectionCapCalculator::calculateCaps(*body, unitNormal, point, length);
    });
}

void Model::removeAllCutCaps()
{
    forEachNode<SceneNodeGeometry>(m_sceneNodesRoot.get(), removeCaps);
}

void Model::setActiveCoordinateSystem(const std::string& name, bool active)
{
    if (active)
        m_activeCoordinateSystemName = name;
    else if (m_activeCoordinateSystemName == name)
        m_activeCoordinateSystemName.clear();
}

osg::Matrixd Model::getActiveCoordinateSystemTransformation() const
{
    // If no coordinate system node has the stored name, the cast gives null and the result is the
    // identity.
    const auto* system = dynamic_cast<SceneNodeCoordinateSystem*>(findSceneNodeByName(m_activeCoordinateSystemName));
    return system ? system->getTransformation() : osg::Matrixd();
}

// One selected node that blocks transformation settles the result as the identity, wherever it
// comes in the selection. Nodes that are not transformable have no say. The rest are compared with
// the first of them; if they differ, or there are none, the active coordinate system decides.
osg::Matrixd Model::getSelectionTransformation() const
{
    std::optional<osg::Matrixd> shared;
    bool allAgree = true;
    for (const SceneNodeBase* node : getSelectedNodes()) {
        if (node->blocksTransformation())
            return {};
        if (!node->isTransformable())
            continue;
        if (shared)
            allAgree = allAgree && isSamePlacement(*shared, node->getTransformation());
        else
            shared = node->getTransformation();
    }
    return shared && allAgree ? *shared : getActiveCoordinateSystemTransformation();
}

void Model::updateWorkingPlaneTransform()
{
    m_workingPlaneTransform = getSelectionTransformation();
    m_workingPlaneTransformInverse = osg::Matrixd::inverse(m_workingPlaneTransform);
    for (Viewer* viewer : m_viewerList) {
        viewer->setTransformation(m_workingPlaneTransform);
        viewer->update();
    }
}

std::vector<double> Model::getWorkingPlaneValues() const
{
    // OSG keeps the translation in elements 12 to 14; transposed, it is at indices 3, 7 and 11 of
    // the returned values.
    osg::Matrixd transposed;
    transposed.transpose(m_workingPlaneTransform);
    return {transposed.ptr(), transposed.ptr() + 16};
}

void Model::setColorScale(const std::string& entityName, const std::string& json)
{
    if (json.empty())
        return;
    ColorScale& scale = m_colorScales[entityName];
    scale.active = true;
    scale.setFromJson(json);
    updateColorScaleOverlay();
}

void Model::removeColorScale(const std::string& entityName)
{
    // The extracted handle still owns the scale, so its flag can be read after the removal. An
    // inactive scale had no part in the overlay.
    if (const auto removed = m_colorScales.extract(entityName); removed && removed.mapped().active)
        updateColorScaleOverlay();
}

void Model::setColorScaleActive(const std::string& entityName, bool active)
{
    const auto entry = m_colorScales.find(entityName);
    if (entry != m_colorScales.end() && std::exchange(entry->second.active, active) != active)
        updateColorScaleOverlay();
}

void Model::updateColorScaleOverlay()
{
    // Two equal active scales are shown as one, and an inactive third does not matter. Once that
    // third is active and differs, no scale fits all and the overlay is taken away.
    const ColorScale* shown = nullptr;
    bool allAgree = true;
    for (const auto& [name, scale] : m_colorScales) {
        if (scale.active && shown)
            allAgree = allAgree && *shown == scale;
        else if (scale.active)
            shown = &scale;
    }
    for (Viewer* viewer : m_viewerList)
        viewer->setColorScaleOverlay(allAgree ? shown : nullptr);
}

} // namespace bv::viewer
