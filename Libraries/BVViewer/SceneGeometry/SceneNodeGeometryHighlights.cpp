/*
 * Builds the highlights drawn over a shape's faces and edges, and resolves face names and the
 * faces that drawn segments belong to. Triangles and segments of a face are located by runs of
 * primitive indices and copied from the shape's vertex arrays into separate nodes, which leaves
 * the shape's own drawables unchanged. Selected faces and face outlines are kept in maps by face
 * id, next to the groups that show them, while edge highlights hang directly below the shape node.
 */
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/ValueObject>

#include <algorithm>

namespace bv::viewer {
namespace {

/// The entries of one face's primitives, each of which has that many.
template <class RunsByFace>
osg::ref_ptr<osg::Vec3Array> copyFaceEntries(const osg::Array* array, size_t perPrimitive, const RunsByFace& runsByFace,
                                             UID faceId)
{
    const osg::ref_ptr copy = new osg::Vec3Array;
    if (const auto found = runsByFace.find(faceId); found != runsByFace.end()) {
        const auto entries = static_cast<const osg::Vec3Array*>(array)->begin();
        // Runs are half open and count primitives, not vertices: with 3 entries per primitive, the
        // run 2 to 5 copies entries 6 to 14. The cast above is unchecked, so the array must hold
        // osg::Vec3. A face without runs gives an empty array, not null.
        for (const auto& [first, end] : found->second)
            copy->insert(copy->end(), entries + first * perPrimitive, entries + end * perPrimitive);
    }
    return copy;
}

Rgb getHighlightRgb()
{
    return drawing::toRgb(ViewerSettings::instance().highlightColor);
}

} // namespace

osg::Geometry* SceneNodeGeometry::getTriangleDrawable() const
{
    return drawing::findGeometry(m_faces);
}

osg::Geometry* SceneNodeGeometry::getEdgeDrawable() const
{
    return drawing::findGeometry(m_edges);
}

osg::Geometry* SceneNodeGeometry::getOutlineDrawable() const
{
    return drawing::findGeometry(m_highlightedEdges);
}

void SceneNodeGeometry::setFaceNames(const Geometry::FaceNames& names)
{
    m_faceNames = names;
    // Several faces may share a name, so the reverse map holds lists. Without the clearing, ids
    // from the earlier names would stay in them.
    m_faceIdsByName.clear();
    for (const auto& [id, name] : names)
        m_faceIdsByName[name].push_back(id);
}

std::string SceneNodeGeometry::getFaceNameFromId(UID faceId) const
{
    const auto found = m_faceNames.find(faceId);
    return found != m_faceNames.end() ? found->second : std::string();
}

std::list<UID> SceneNodeGeometry::getFaceIdsFromName(const std::string& name) const
{
    const auto found = m_faceIdsByName.find(name);
    return found != m_faceIdsByName.end() ? found->second : std::list<UID>();
}

// The order of the faces does not matter: "top" and "side" give "side;top" either way round. The
// result is empty when a face has no name or both have the same one.
std::string SceneNodeGeometry::getEdgeNameFromFaceIds(UID first, UID second) const
{
    const std::string a = getFaceNameFromId(first);
    const std::string b = getFaceNameFromId(second);
    if (a.empty() || b.empty() || a == b)
        return {};
    return std::min(a, b) + ";" + std::max(a, b);
}

// The starts must ascend, and m_edgeFaceIds holds the face of the run at the same index. With
// starts 0, 4 and 9, segment 5 finds 9 as the first greater start and takes the face at index 1. A
// segment before the first start gives noFace.
UID SceneNodeGeometry::getFaceIdFromEdgePrimitive(uint64_t segment) const
{
    const auto following = std::ranges::upper_bound(m_edgeStarts, segment);
    return following == m_edgeStarts.begin() ? noFace : m_edgeFaceIds[following - m_edgeStarts.begin() - 1];
}

// Selecting a face twice, or one without triangles, does nothing, and neither does deselecting one
// that is not selected. The map is what finds the node again, so map and group must change
// together.
void SceneNodeGeometry::setFaceSelected(int faceId, bool selected)
{
    const auto id = static_cast<UID>(faceId);
    if (!selected) {
        if (const auto removed = m_faceHighlights.extract(id))
            m_selectedFaces->removeChild(removed.mapped());
    } else if (!m_faceHighlights.contains(id) && m_trianglesByFace.contains(id)) {
        const Part highlight = createFaceHighlightNode(id);
        highlight->setUserValue("id", faceId);
        m_faceHighlights.emplace(id, highlight);
        m_selectedFaces->addChild(highlight, true);
    }
}

SceneNodeGeometry::Part SceneNodeGeometry::createFaceHighlightNode(UID faceId) const
{
    // The same runs cut out vertices and normals, so the drawable must hold one normal per vertex.
    const osg::Geometry& triangles = *getTriangleDrawable();
    // The negative offset draws it in front of the face itself.
    return createTriangleNode({.color = getHighlightRgb(), .offsetFactor = -2},
                              copyFaceEntries(triangles.getVertexArray(), 3, m_trianglesByFace, faceId),
                              copyFaceEntries(triangles.getNormalArray(), 3, m_trianglesByFace, faceId));
}

osg::ref_ptr<osg::Vec3Array> SceneNodeGeometry::getFaceSegments(UID faceId) const
{
    return copyFaceEntries(getEdgeDrawable()->getVertexArray(), 2, m_segmentsByFace, faceId);
}

// Ends are compared exactly, so a segment counts as common only if both faces store identical
// coordinates for it. The result is null when there are no edges or none in common.
SceneNodeGeometry::Part SceneNodeGeometry::createCommonEdgeNode(UID firstFace, UID secondFace) const
{
    if (!m_edges)
        return nullptr;
    const osg::ref_ptr first = getFaceSegments(firstFace);
    const osg::ref_ptr second = getFaceSegments(secondFace);

    // The two faces may run through their edge in opposite directions.
    const auto segmentAt = [](const osg::Vec3Array& ends, size_t index) -> std::pair<osg::Vec3, osg::Vec3> {
        // Ordering the ends makes A to B and B to A the same pair. The stated return type copies
        // the points, since std::minmax itself returns references.
        return std::minmax(ends[index], ends[index + 1]);
    };
    std::vector<std::pair<osg::Vec3, osg::Vec3>> sorted;
    for (size_t index = 0; index < second->size(); index += 2)
        sorted.push_back(segmentAt(*second, index));
    std::sort(sorted.begin(), sorted.end());

    const osg::ref_ptr common = new osg::Vec3Array;
    for (size_t index = 0; index < first->size(); index += 2) {
        if (std::binary_search(sorted.begin(), sorted.end(), segmentAt(*first, index)))
            common->insert(common->end(), first->begin() + index, first->begin() + index + 2);
    }
    if (common->empty())
        return nullptr;

    const Part part = createLineNode(common, drawing::toVec4(getHighlightRgb()), false,
                                     ViewerSettings::instance().highlightLineWidth);
    // Without the face pick bits, a pick that looks for those bits alone passes the line by and
    // still reaches the face behind it.
    part->setNodeMask(getShapeNode()->getNodeMask() & ~drawing::c_facePickMask);
    return part;
}

// The shape node keeps the highlight alive. The returned pointer serves as the handle for
// removeSelectedEdge, and is null when the faces have no common edge.
osg::Node* SceneNodeGeometry::addSelectedEdge(UID firstFace, UID secondFace)
{
    const Part highlight = createCommonEdgeNode(firstFace, secondFace);
    if (highlight)
        getShapeNode()->addChild(highlight, true);
    return highlight.get();
}

void SceneNodeGeometry::removeSelectedEdge(osg::Node* highlight)
{
    if (getShapeNode() && highlight)
        getShapeNode()->removeChild(highlight);
}

void SceneNodeGeometry::setHoverEdge(UID firstFace, UID secondFace)
{
    setHoverEdgeNode(createCommonEdgeNode(firstFace, secondFace));
}

void SceneNodeGeometry::setHoverEdgeNode(osg::Node* highlight)
{
    if (!getShapeNode())
        return;
    // The old node has to go before its pointer is overwritten. A null highlight thus just ends
    // the hovering.
    removeSelectedEdge(m_hoverEdge);
    m_hoverEdge = highlight;
    if (highlight)
        getShapeNode()->addChild(highlight, true);
}

void SceneNodeGeometry::setFaceEdgesHighlighted(const std::string& faceName, bool highlighted, double lineWidth)
{
    for (const UID faceId : getFaceIdsFromName(faceName)) {
        // Switching off must not build an outline that was never shown, and operator[] below would
        // insert an entry for it.
        if (!m_segmentsByFace.contains(faceId) || (!highlighted && !m_faceOutlines.contains(faceId)))
            continue;
        Part& outline = m_faceOutlines[faceId];
        if (!outline) {
            outline = createLineNode(getFaceSegments(faceId), drawing::toVec4(getHighlightRgb()), false, lineWidth);
            m_faceEdges->addChild(outline);
        }
        m_faceEdges->setChildValue(outline, highlighted);
        drawing::setLineWidth(outline, lineWidth);
    }
}

// The outlines stay in the map and the group, so that setFaceEdgesHighlighted can switch them on
// again without copying segments.
void SceneNodeGeometry::clearFaceEdgesHighlights()
{
    if (m_faceEdges)
        m_faceEdges->setAllChildrenOff();
}

void SceneNodeGeometry::setHighlightColor(const Color& color)
{
    const Rgb rgb = drawing::toRgb(color);
    drawing::setRgb(m_highlightedEdges, rgb);
    for (const auto& [faceId, outline] : m_faceOutlines)
        drawing::setRgb(outline, rgb);
    // Selected faces get a new material, because its alpha must carry the present transparency:
    // 0.3 gives an alpha of 0.7.
    for (const auto& [faceId, highlight] : m_faceHighlights) {
        drawing::findGeometry(highlight)->getStateSet()->setAttribute(
            SceneNodeMaterial::create(SceneNodeMaterial::defaultKind, drawing::toVec4(rgb, 1 - getTransparency())));
    }
}

void SceneNodeGeometry::setHighlightLineWidth(double width)
{
    drawing::setLineWidth(m_highlightedEdges, width);
}

} // namespace bv::viewer
