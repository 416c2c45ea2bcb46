/*
 * Builds the drawing of a body from its facets, given directly or read from the stored document.
 * `loadFacets` parses the document and passes the result to `setFacets`, which drops the old
 * parts, creates faces, label and edges in that order, and then applies placement and state. While
 * they build the vertices, `createFaces` and `createEdgeNodes` also fill the tables that lead from
 * a primitive index to a face and back. Both must therefore stay in step with what they draw.
 */
#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/SceneDrawing/StoredData.h"
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/BoundingBox>
#include <osg/CullFace>
#include <osgText/Text>

#include <algorithm>

namespace bv::viewer {
namespace {

/// Face names are optional, so a document whose names cannot be read still shows its body.
Geometry::FaceNames readFaceNames(bson::View document)
{
    Geometry::FaceNames names;
    try {
        Geometry::readBSON(document["FaceNames"].getDocument(), names);
    } catch (const bson::Exception&) {
        // The names may be half filled by now, so an empty set is returned instead.
        return {};
    }
    return names;
}

osg::Vec3d toLabelVector(std::vector<double> values)
{
    // Missing values become 0 and surplus ones are cut off: {1, 2} turns into (1, 2, 0). An empty
    // normal thus becomes zero, for which `addText` draws no label.
    values.resize(3);
    return {values[0], values[1], values[2]};
}

} // namespace

void SceneNodeGeometry::setStorage(UID dataID, UID dataVersion)
{
    m_dataID = dataID;
    m_dataVersion = dataVersion;
}

void SceneNodeGeometry::updateFacetsFromDataBase(UID dataID, UID dataVersion)
{
    setStorage(dataID, dataVersion);
    // A body that is shown only because it is selected counts as visible here. A hidden one keeps
    // its old drawing until it loads.
    if (isVisible() || isForcedSolid())
        loadFacets();
    else
        m_needsLoading = true;
}

void SceneNodeGeometry::loadFacets()
{
    readStoredData("EntityFacetData", m_dataID, m_dataVersion, [this](bson::View document) {
        // Everything is read into local variables before the node is touched, so a document that
        // throws here leaves the old errors and the old drawing in place.
        std::vector<Geometry::Node> nodes;
        std::list<Geometry::Triangle> triangles;
        std::list<Geometry::Edge> edges;
        Geometry::readBSON(document["Nodes"].getDocument(), nodes);
        Geometry::readBSON(document["Triangles"].getDocument(), triangles);
        Geometry::readBSON(document["Edges"].getDocument(), edges);
        setErrors(document["Errors"].getString());
        setFacets(nodes, triangles, edges, readFaceNames(document));
    });
}

void SceneNodeGeometry::setFacets(const std::vector<Geometry::Node>& nodes,
                                  const std::list<Geometry::Triangle>& triangles,
                                  const std::list<Geometry::Edge>& edges, const Geometry::FaceNames& faceNames)
{
    // The members are read at each call, so the first loop removes the old parts and the last one
    // adds the new. At the first call they are null, and nothing is removed.
    const auto getParts = [this] {
        return std::array<osg::Node*, 5>{m_faces, m_edges, m_highlightedEdges, m_faceEdges, m_selectedFaces};
    };
    attachShapeNode();
    for (osg::Node* part : getParts())
        getShapeNode()->removeChild(part);
    // The old caps hang in the old faces and go with them. The references must be dropped as well,
    // or `replaceCap` would look for them in the new geode.
    m_capFaces = m_capOutline = nullptr;
    m_faceOutlines.clear();
    m_faceHighlights.clear();

    setFaceNames(faceNames);
    setOffset(m_look.offsetFactor);
    // The label is attached to `m_faces`, so the faces come first. This also keeps their geode at
    // child 0, where `replaceCap` expects it.
    createFaces(nodes, triangles);
    addText(nodes);
    createEdgeNodes(edges);
    m_faceEdges = new osg::Switch;
    m_selectedFaces = new osg::Switch;
    m_selectedFaces->setNodeMask(drawing::c_unpickableMask);

    for (osg::Node* part : getParts())
        getShapeNode()->addChild(part, true);
    // This walks the children of the shape node, so the parts must have been added. Until now they
    // carry the matrix of the previous drawing.
    applyParentTransformation();
    applyState();
    // Cleared only here, so that a load that fails remains pending.
    m_needsLoading = false;
}

SceneNodeGeometry::Part SceneNodeGeometry::createPart(osg::Geometry* geometry) const
{
    const Part part = new osg::MatrixTransform(m_drawnTransformation);
    part->addChild(drawing::createGeode(geometry));
    return part;
}

SceneNodeGeometry::Part SceneNodeGeometry::createTriangleNode(const Look& look, osg::Vec3Array* vertices,
                                                              osg::Vec3Array* normals) const
{
    const osg::Vec4 color = drawing::toVec4(look.color, 1 - getTransparency());
    const osg::ref_ptr surface =
        drawing::createSurface(GL_TRIANGLES, vertices, normals, color, static_cast<float>(2 * look.offsetFactor));
    // Material, culling and texture go on the drawable, not on the transform above it, whose state
    // set `applyTransparency` clears.
    surface->getStateSet()->setAttribute(SceneNodeMaterial::create(look.materialType, color));
    if (look.backFaceCulling)
        surface->getStateSet()->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK));
    applyTexture(*surface, look);
    return createPart(surface);
}

SceneNodeGeometry::Part SceneNodeGeometry::createLineNode(osg::Vec3Array* vertices, const osg::Vec4& color,
                                                          bool depthTested, double width) const
{
    const Part part = createPart(drawing::createGeometry(GL_LINES, vertices, color));
    drawing::setLineState(*part->getOrCreateStateSet(), width, drawing::Lines::Smooth);
    if (!depthTested)
        drawing::setOnTopState(*part->getStateSet());
    return part;
}

void SceneNodeGeometry::createFaces(const std::vector<Geometry::Node>& nodes,
                                    const std::list<Geometry::Triangle>& triangles)
{
    const osg::ref_ptr vertices = new osg::Vec3Array;
    const osg::ref_ptr normals = new osg::Vec3Array;
    const osg::ref_ptr parameters = new osg::Vec2Array;
    vertices->reserve(3 * triangles.size());
    normals->reserve(3 * triangles.size());
    parameters->reserve(3 * triangles.size());
    m_triangleFaceIds.clear();
    m_trianglesByFace.clear();

    Runs* runs = nullptr;
    for (const Geometry::Triangle& triangle : triangles) {
        // A triangle that is left out adds neither vertices nor a face id, so primitive i still
        // belongs to entry i of `m_triangleFaceIds`.
        if (std::max({triangle.getNode(0), triangle.getNode(1), triangle.getNode(2)}) >= nodes.size())
            continue;
        for (int corner = 0; corner < 3; ++corner) {
            const Geometry::Node& node = nodes[triangle.getNode(corner)];
            vertices->push_back(osg::Vec3d(node.getCoord(0), node.getCoord(1), node.getCoord(2)));
            normals->push_back(osg::Vec3d(node.getNormal(0), node.getNormal(1), node.getNormal(2)));
            parameters->push_back(osg::Vec2d(node.getUVpar(0), node.getUVpar(1)));
        }
        // A run ends where the face changes, and a face may have several. The face ids 7, 7, 9, 7
        // give face 7 the runs (0, 2) and (3, 4), and face 9 the run (2, 3). At the first triangle
        // `runs` is null, which also keeps `back()` from an empty vector.
        if (!runs || triangle.getFaceId() != m_triangleFaceIds.back()) {
            runs = &m_trianglesByFace[triangle.getFaceId()];
            runs->emplace_back(m_triangleFaceIds.size(), 0);
        }
        m_triangleFaceIds.push_back(triangle.getFaceId());
        runs->back().second = m_triangleFaceIds.size();
    }
    logSkippedElements(getName(), triangles.size() - m_triangleFaceIds.size());

    m_faces = createTriangleNode(m_look, vertices, normals);
    getTriangleDrawable()->setTexCoordArray(0, parameters, osg::Array::BIND_PER_VERTEX);
}

void SceneNodeGeometry::createEdgeNodes(const std::list<Geometry::Edge>& edges)
{
    m_edgeStarts.clear();
    m_edgeFaceIds.clear();
    m_segmentsByFace.clear();

    const osg::ref_ptr vertices = new osg::Vec3Array;
    for (const Geometry::Edge& edge : edges) {
        // Two vertices make a segment, so half their number is the index of the next one. An edge
        // of four points takes the segments 0 to 2, and the next starts at 3. An edge with fewer
        // than two points adds none and shares its start with its successor, so a search must take
        // the last start that is not above the segment.
        m_edgeStarts.push_back(vertices->size() / 2);
        m_edgeFaceIds.push_back(edge.getFaceId());
        for (int end = 1; end < edge.getNpoints(); ++end) {
            for (const Geometry::Point& point : {edge.getPoint(end - 1), edge.getPoint(end)})
                vertices->push_back(osg::Vec3d(point.getX(), point.getY(), point.getZ()));
        }
        m_segmentsByFace[edge.getFaceId()].emplace_back(m_edgeStarts.back(), vertices->size() / 2);
    }

    const ViewerSettings& settings = ViewerSettings::instance();
    // Both nodes draw the same vertices, so a segment has the same index in either. Colour and
    // width of the plain edges are provisional: `applyState` sets them at the end of `setFacets`.
    m_edges = createLineNode(vertices, drawing::toVec4(m_edgeColor), true, 1);
    m_highlightedEdges = createLineNode(vertices, drawing::toVec4(drawing::toRgb(settings.highlightColor)), true,
                                        settings.highlightLineWidth);
}

void SceneNodeGeometry::setText(std::string text, const std::vector<double>& position,
                                const std::vector<double>& normal, const std::vector<double>& direction)
{
    m_label = {std::move(text), toLabelVector(position), toLabelVector(normal), toLabelVector(direction)};
}

void SceneNodeGeometry::addText(const std::vector<Geometry::Node>& nodes)
{
    constexpr double shortest = 1e-12;
    osg::Vec3d n = m_label.normal;
    if (m_label.text.empty() || n.normalize() < shortest)
        return;
    // The part of the direction along the normal is removed, so that the text lies flat. With the
    // normal (0, 0, 1), the direction (1, 0, 1) gives u = (1, 0, 0) and v = (0, 1, 0). A direction
    // parallel to the normal leaves nothing, and no label is drawn.
    osg::Vec3d u = m_label.direction - n * (m_label.direction * n);
    if (u.normalize() < shortest)
        return;
    const osg::Vec3d v = n ^ u;
    // The rows are the axes of the label, as vectors multiply from the left: the line of text runs
    // along u, and its height along v.
    const osg::Matrixd frame(u.x(), u.y(), u.z(), 0, v.x(), v.y(), v.z(), 0, n.x(), n.y(), n.z(), 0, 0, 0, 0, 1);

    // The label fits into the extent of the faces that it names, whatever the model's unit: half their height, and
    // four fifths of their width for its characters, each about 0.6 of its height wide.
    osg::BoundingBoxd extent;
    for (const Geometry::Node& node : nodes) {
        const osg::Vec3d point(node.getCoord(0), node.getCoord(1), node.getCoord(2));
        extent.expandBy(point * u, point * v, 0);
    }
    // Characters are counted, not bytes, since a letter such as "é" takes two bytes in UTF-8.
    const double characters = static_cast<double>(osgText::String(m_label.text, osgText::String::ENCODING_UTF8).size());
    // An extent 10 wide and 4 high allows five characters min(2, 8 / 3) = 2 as their size, and
    // twenty characters min(2, 8 / 12), about 0.67. Without nodes the extent is invalid, and the
    // size 0 ends the method.
    const double size = extent.valid() ? std::min(0.5 * (extent.yMax() - extent.yMin()),
                                                  0.8 * (extent.xMax() - extent.xMin()) / (0.6 * characters))
                                       : 0;
    if (size < shortest)
        return;

    const osg::ref_ptr text = new osgText::Text;
    text->setText(m_label.text, osgText::String::ENCODING_UTF8);
    text->setCharacterSize(static_cast<float>(size));
    text->setAlignment(osgText::Text::CENTER_CENTER);
    text->setColor({0, 0, 0, 1});
    text->setAxisAlignment(osgText::Text::USER_DEFINED_ROTATION);
    text->setRotation(frame.getRotate());
    // Lifted by a hundredth of its size, so that the label does not lie in the same plane as the
    // surface: 0.02 for the size 2.
    text->setPosition(m_label.position + n * (0.01 * size));

    // Texts of one font share their state set, so this one's modes go on its geode.
    const osg::ref_ptr geode = drawing::createGeode(text);
    geode->setName("TriangleText");
    // The label keeps its plain black and can be seen from behind. `PROTECTED` holds this even
    // against a state further up that overrides its children.
    for (const GLenum mode : {GL_LIGHTING, GL_CULL_FACE})
        geode->getOrCreateStateSet()->setMode(mode, osg::StateAttribute::OFF | osg::StateAttribute::PROTECTED);
    m_faces->addChild(geode);
}

} // namespace bv::viewer
