/*
 * Turns the intersections under the pointer into a node, a face or an edge, and then into a
 * selection or a hover highlight. Clicks and hovers both go through evaluatePick, which chooses
 * the evaluation by selection mode; the caller must supply the matching intersector, a polytope
 * for edges and a line segment otherwise. The number of face IDs in the resulting pick tells what
 * was hit: one for a face, two for an edge. Entities and shapes are selected through the
 * frontend's tree, faces and edges in the model's own lists.
 */
#include "BVViewer/Api/FrontendAPI.h"
#include "BVViewer/Model/Model.h"
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Settings/ViewerSettings.h"
#include "BVViewer/Widget/Viewer.h"

#include <QCursor>
#include <osgUtil/LineSegmentIntersector>
#include <osgUtil/PolytopeIntersector>

#include <algorithm>

// What the hits under the pointer mean in each selection mode.

namespace bv::viewer {

namespace {

/// Of a body, only the outlines of its faces count, also where the outline of the selected or hovered body stands in
/// for them (it has the same lines): not the highlights of faces or edges, nor the outline of a cut.
bool isPickableLine(const osg::Drawable& drawable, const SceneNodeBase* node)
{
    if (const auto* const body = dynamic_cast<const SceneNodeGeometry*>(node))
        return &drawable == body->getEdgeDrawable() || &drawable == body->getOutlineDrawable();
    const osg::Geometry* const geometry = drawable.asGeometry();
    // One primitive set of another kind, such as triangles, rules the whole drawable out. A null
    // node never counts.
    return node && geometry && std::ranges::all_of(geometry->getPrimitiveSetList(), [](const auto& set) {
               return set->getMode() == GL_LINES;
           });
}

} // namespace

unsigned Model::getPickingTraversalMask() const
{
    const bool picksParts =
        m_currentSelectionMode == SelectionMode::Face || m_currentSelectionMode == SelectionMode::Edge;
    return picksParts ? drawing::c_facePickMask : drawing::c_entityPickMask;
}

Model::Pick Model::evaluatePick(osgUtil::Intersector* intersector, double sceneRadius) const
{
    return m_currentSelectionMode == SelectionMode::Edge ? getPickedEdge(intersector, sceneRadius)
                                                         : getPickedSceneNode(intersector, sceneRadius);
}

Model::Pick Model::getPickedSceneNode(osgUtil::Intersector* intersector, double sceneRadius) const
{
    auto* const ray = dynamic_cast<osgUtil::LineSegmentIntersector*>(intersector);
    if (!ray || !ray->containsIntersections())
        return {};

    // Of the surfaces that coincide at the first hit, the user sees the one with the smallest offset.
    Pick pick{nullptr, ray->getIntersections().begin()->getWorldIntersectPoint(), {}};
    for (const auto& hit : ray->getIntersections()) {
        if ((hit.getWorldIntersectPoint() - pick.point).length() > sceneRadius * 1e-6)
            continue;
        SceneNodeBase* const node = findSceneNodeByPath(hit.nodePath);
        // On equal offsets the earlier hit stays.
        if (!node || (pick.node && node->getOffset() >= pick.node->getOffset()))
            continue;

        pick.node = node;
        // The IDs belong to the node picked before and mean nothing on this one.
        pick.faceIds.clear();
        const auto* const body = dynamic_cast<const SceneNodeGeometry*>(node);
        // The primitive index counts triangles only in this drawable. A hit on another drawable of
        // the body picks the node without a face.
        if (body && hit.drawable == body->getTriangleDrawable())
            pick.faceIds.push_back(body->getTriangleFaceIds().at(hit.primitiveIndex));
    }
    return pick;
}

Model::Pick Model::getPickedEdge(osgUtil::Intersector* intersector, double sceneRadius) const
{
    auto* const box = dynamic_cast<osgUtil::PolytopeIntersector*>(intersector);
    if (!box || !box->containsIntersections())
        return {};

    // Lines that lie deeper than the nearest primitive reaches are hidden. Where the triangles are smaller than the
    // pick box, that is too little: the nearest line then counts if it is close behind, and its own depth is used.
    const auto reachOf = [&](const auto& hit) { return 2 * hit.maxDistance - hit.distance + sceneRadius * 1e-6; };
    const auto& nearest = *box->getIntersections().begin();
    // In the same example the first line may lie as deep as 15, while lines after it are held to
    // 11.0001.
    const double firstLineLimit = std::max(reachOf(nearest), nearest.distance + sceneRadius * 0.05);
    double limit = reachOf(nearest);

    // An edge is hit once in the outline of each of its two faces.
    Pick pick{nullptr, nearest.localIntersectionPoint, {}};
    for (const auto& hit : box->getIntersections()) {
        // The hits are sorted by distance, so none after this one can be within the limit.
        if (hit.distance > (pick.node ? limit : firstLineLimit))
            break;
        SceneNodeBase* const node = findSceneNodeByPath(hit.nodePath);
        if (!isPickableLine(*hit.drawable, node))
            continue;
        if (!pick.node) {
            pick = {node, hit.localIntersectionPoint, {}};
            // A first line at 12, spanning to 12.2, lies beyond 11.0001 and moves the limit to
            // 12.4001. One at 11 leaves it unchanged.
            limit = hit.distance > limit ? reachOf(hit) : limit;
        } else if (node != pick.node) {
            // Lines of two nodes within reach are ambiguous, so nothing is picked.
            return {};
        }

        if (const auto* const body = dynamic_cast<const SceneNodeGeometry*>(node)) {
            const UID face = body->getFaceIdFromEdgePrimitive(hit.primitiveIndex);
            // Several segments of one outline can be hit, and each face must count once.
            if (std::ranges::find(pick.faceIds, face) == pick.faceIds.end())
                pick.faceIds.push_back(face);
        }
    }
    // Near a corner the box catches edges of three or more faces, and the edge meant is unclear. A
    // line with a single face, or of a node that is not a body, gives no pick either.
    return pick.faceIds.size() == 2 ? pick : Pick();
}

void Model::processPickClick(osgUtil::Intersector* intersector, double sceneRadius, bool addToSelection)
{
    const Pick pick = evaluatePick(intersector, sceneRadius);
    if (m_currentSelectionMode == SelectionMode::Entity || m_currentSelectionMode == SelectionMode::Shape) {
        FrontendAPI& client = FrontendAPI::client();
        if (pick.node && addToSelection)
            client.toggleTreeItemSelection(pick.node->getTreeItemID(), true);
        else if (pick.node)
            client.selectSingleTreeItem(pick.node->getTreeItemID());
        else if (!addToSelection)
            client.clearTreeSelection();
        return;
    }

    clearHoverView();
    // Both evaluations add face IDs only after the same cast has succeeded, so body is not null
    // wherever there is one.
    auto* const body = dynamic_cast<SceneNodeGeometry*>(pick.node);
    if (pick.faceIds.size() == 1)
        toggleFaceSelection(body->getModelEntityID(), body, pick.faceIds[0], pick.point);
    else if (pick.faceIds.size() == 2)
        toggleEdgeSelection(body->getModelEntityID(), body, pick.faceIds[0], pick.faceIds[1], pick.point);
}

void Model::processPickHover(osgUtil::Intersector* intersector, double sceneRadius)
{
    const Pick pick = evaluatePick(intersector, sceneRadius);
    if (m_currentSelectionMode == SelectionMode::Entity || m_currentSelectionMode == SelectionMode::Shape)
        return setHoverNode(pick.node);

    clearHoverView();
    auto* const body = dynamic_cast<SceneNodeGeometry*>(pick.node);
    const std::string name = pick.faceIds.size() == 1   ? body->getFaceNameFromId(pick.faceIds[0])
                             : pick.faceIds.size() == 2 ? body->getEdgeNameFromFaceIds(pick.faceIds[0], pick.faceIds[1])
                                                        : std::string();
    if (name.empty())
        return;

    if (pick.faceIds.size() == 1)
        body->setFaceEdgesHighlighted(name, true, ViewerSettings::instance().highlightLineWidth);
    else
        body->setHoverEdge(pick.faceIds[0], pick.faceIds[1]);
    // Set directly, since setHoverNode would highlight the whole body.
    m_currentHoverItem = body;
    setCursorText(name);
}

void Model::clearHoverView()
{
    // The member is emptied first, and without a hovered node the rest is skipped, which saves a
    // redraw.
    SceneNodeBase* const node = std::exchange(m_currentHoverItem, nullptr);
    if (!node)
        return;
    node->setHighlighted(false);
    if (auto* const body = dynamic_cast<SceneNodeGeometry*>(node)) {
        body->setHoverEdgeNode(nullptr);
        body->clearFaceEdgesHighlights();
    }
    setCursorText({});
    // The highlights were cleared for the body as a whole, so the faces that are picked get theirs
    // again.
    reapplySelectedFaces();
    refreshAllViews();
}

void Model::setCursorText(const std::string& text)
{
    for (Viewer* viewer : m_viewerList)
        viewer->setCursorText(text);
}

void Model::centerMouseCursor()
{
    // QCursor works in global screen coordinates. With several viewers the pointer ends up in the
    // last one.
    for (const Viewer* viewer : m_viewerList)
        QCursor::setPos(viewer->mapToGlobal(viewer->contentsRect().center()));
}

} // namespace bv::viewer
