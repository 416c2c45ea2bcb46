/*
 * Keeps the drawing of a body in step with its flags, look and placement. The setters store their
 * value through the base class and then refresh what depends on it: `applyState` covers blending,
 * line colours and switches, while a change of visibility alone goes to
 * `updateSwitchForVisibility`. The parts are built by `setFacets`, and `m_faces` stands for the
 * whole set: while it is null, the methods that need the parts return early. A hidden body may put
 * off loading its facets until it is shown.
 */
#include "BVViewer/SceneGeometry/SceneNodeGeometry.h"

#include "BVViewer/SceneDrawing/Drawing.h"
#include "BVViewer/SceneDrawing/SceneNodeMaterial.h"
#include "BVViewer/SceneDrawing/Textures.h"
#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/TexEnv>
#include <osg/TexGen>

namespace bv::viewer {

SceneNodeGeometry::SceneNodeGeometry()
{
    SceneNodeBase::setTransparency(ViewerSettings::instance().selectionTransparency);
}

void SceneNodeGeometry::applyTexture(osg::Drawable& drawable, const Look& look)
{
    osg::StateSet& state = *drawable.getOrCreateStateSet();
    // What the previous look left on unit 0 goes first. Otherwise a change to no texture, or from
    // a reflective look to a plain one, would keep the old texture or its generated coordinates.
    for (const auto type : {osg::StateAttribute::TEXTURE, osg::StateAttribute::TEXGEN, osg::StateAttribute::TEXENV})
        state.removeTextureAttribute(0, type);

    const osg::ref_ptr<osg::Texture2D> texture = look.textureType == noTexture ? nullptr : getTexture(look.textureType);
    if (!texture)
        return;
    state.setTextureAttributeAndModes(0, texture);

    if (look.reflective) {
        const osg::ref_ptr generator = new osg::TexGen;
        generator->setMode(osg::TexGen::SPHERE_MAP);
        state.setTextureAttributeAndModes(0, generator);
        // Blending mixes by the brightness of the texture: where it is 0 the lit colour stays, and
        // where it is 1 the colour of the look replaces it.
        const osg::ref_ptr environment = new osg::TexEnv(osg::TexEnv::BLEND);
        environment->setColor(drawing::toVec4(look.color, 0));
        state.setTextureAttribute(0, environment);
    } else {
        // The coordinates are the surface's parameters, which reach beyond 1 in both directions.
        texture->setDataVariance(osg::Object::DYNAMIC);
        // Repeating makes a parameter of 2.25 read the picture at 0.25. The texture is the cached
        // one, so these settings reach the other bodies that use it.
        for (const auto coordinate : {osg::Texture::WRAP_S, osg::Texture::WRAP_T, osg::Texture::WRAP_R})
            texture->setWrap(coordinate, osg::Texture::REPEAT);
        texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
        texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
    }
}

void SceneNodeGeometry::updateObjectColor()
{
    if (!m_faces)
        return;
    // A transparency of 0.7 becomes an alpha of 0.3. The body and, if the settings say so, its cap
    // share this one material.
    const osg::ref_ptr material =
        SceneNodeMaterial::create(m_look.materialType, drawing::toVec4(m_look.color, 1 - getTransparency()));
    getTriangleDrawable()->getStateSet()->setAttribute(material);
    applyTexture(*getTriangleDrawable(), m_look);
    if (m_capFaces && ViewerSettings::instance().cutplaneUseObjectColor)
        m_capFaces->getOrCreateStateSet()->setAttribute(material);
    applyWireframe();
}

void SceneNodeGeometry::applyEdgeColorSettings()
{
    applyState();
}

void SceneNodeGeometry::setVisible(bool visible)
{
    if (visible == isVisible())
        return;
    // When loading fails, `m_needsLoading` stays set, and the next change from hidden to visible
    // tries again.
    if (visible && m_needsLoading)
        loadFacets();
    SceneNodeBase::setVisible(visible);
    updateSwitchForVisibility();
}

SelectionHandlingResult SceneNodeGeometry::setSelected(bool selected, const SelectionData& selectionData,
                                                       bool singleItemSelected, SelectedNodes selectedNodes,
                                                       HandledVisualisers& handledVisualisers)
{
    // The base class must store the selection first, because `isForcedSolid` reads it in the
    // refresh below.
    const SelectionHandlingResult result =
        SceneNodeBase::setSelected(selected, selectionData, singleItemSelected, selectedNodes, handledVisualisers);
    if (m_showWhenSelected) {
        if (selected && m_needsLoading)
            loadFacets();
        // For such a body the selection also overrides transparency and wireframe, so switching
        // parts on and off is not enough.
        applyState();
    } else if (m_faces) {
        updateSwitchForVisibility();
    }
    return result;
}

void SceneNodeGeometry::setTransparent(bool transparent)
{
    // Before there are facets the call is dropped and the flag stays as it was, whereas
    // `setWireframe` stores its flag even then.
    if (!m_faces || transparent == isTransparent())
        return;
    SceneNodeBase::setTransparent(transparent);
    applyState();
}

void SceneNodeGeometry::setTransparency(double transparency)
{
    SceneNodeBase::setTransparency(transparency);
    updateObjectColor();
}

void SceneNodeGeometry::setWireframe(bool wireframe)
{
    if (wireframe == isWireframe())
        return;
    SceneNodeBase::setWireframe(wireframe);
    applyState();
}

void SceneNodeGeometry::setHighlighted(bool highlighted)
{
    if (!m_faces || highlighted == isHighlighted())
        return;
    SceneNodeBase::setHighlighted(highlighted);
    clearFaceEdgesHighlights();
    updateSwitchForVisibility();
}

void SceneNodeGeometry::applyState()
{
    if (!m_faces)
        return;
    applyTransparency();
    applyWireframe();
    updateSwitchForVisibility();
}

void SceneNodeGeometry::updateSwitchForVisibility()
{
    const bool visible = isVisible() || isForcedSolid();
    const bool wireframe = isWireframe() && !isForcedSolid();
    const bool showEdges = ViewerSettings::instance().edgeColorMode != ViewerSettings::edgeColorModeNoColor;

    // A selected body is outlined like a hovered one: making the others transparent alone shows nothing when
    // it is the only one.
    const bool outlined = isHighlighted() || (isSelected() && visible);
    // The plain edges give way to the outline, so the same lines are not drawn twice. A
    // highlighted body is outlined even while it is hidden, a selected one only while it is
    // visible.
    showPart(m_faces, visible && !wireframe);
    showPart(m_edges, visible && (wireframe || showEdges) && !outlined);
    showPart(m_highlightedEdges, outlined);
    showPart(m_selectedFaces, visible);
}

void SceneNodeGeometry::applyTransparency()
{
    osg::StateSet& faces = *m_faces->getOrCreateStateSet();
    osg::StateSet& edges = *m_edges->getOrCreateStateSet();
    const osg::Node::NodeMask mask = getShapeNode()->getNodeMask();

    if (isTransparent() && !isForcedSolid()) {
        drawing::setTransparentState(faces);
        drawing::setTransparentState(edges);
        // Without this bit, picks of faces pass through a transparent body. The other bits of the
        // mask are kept.
        getShapeNode()->setNodeMask(mask & ~drawing::c_facePickMask);
    } else {
        // This state set holds nothing but the blending, as material and texture sit on the
        // drawable's own. That of the edges also carries their line state, so it cannot simply be
        // cleared.
        faces.clear();
        drawing::setOpaqueState(edges);
        // Bin -2 is drawn before the default bin 0, so these edges come ahead of the surfaces
        // there.
        if (!m_look.backFaceCulling)
            edges.setRenderBinDetails(-2, "RenderBin");
        getShapeNode()->setNodeMask(mask | drawing::c_facePickMask);
    }
}

void SceneNodeGeometry::applyWireframe()
{
    const ViewerSettings& settings = ViewerSettings::instance();
    const bool wireframe = isWireframe() && !isForcedSolid();
    const bool custom = settings.edgeColorMode == ViewerSettings::edgeColorModeCustom;
    const Rgb solidColor = custom ? drawing::toRgb(settings.geometryEdgeColor) : m_edgeColor;

    drawing::setColor(m_edges, drawing::toVec4(wireframe ? m_look.color : solidColor, 1 - getTransparency()));
    drawing::setLineWidth(m_edges, wireframe && !isTransparent() ? 2.5 : 1.0);
    drawing::setLineWidth(m_highlightedEdges, settings.highlightLineWidth);
}

void SceneNodeGeometry::setStoredTransformation(const std::vector<double>& values)
{
    if (values.size() != 16)
        return;
    // The values are transposed, since OpenSceneGraph multiplies row vectors and keeps the
    // translation in the last row. Value 3, the shift along x, goes to row 3, column 0, and value
    // 7 to row 3, column 1.
    for (int index = 0; index < 16; ++index)
        m_transformation(index % 4, index / 4) = values[index];
}

osg::Matrixd SceneNodeGeometry::getParentTransformation() const
{
    const auto* parent = dynamic_cast<const SceneNodeGeometry*>(getParent());
    // The parent's transformation already includes that of its own parent, so this climbs until it
    // meets a parent that is not a body.
    return parent ? parent->getTransformation() : osg::Matrixd();
}

void SceneNodeGeometry::setTransformation(const osg::Matrixd& matrix)
{
    // Stored even without facets, because `createPart` places new parts by it.
    m_drawnTransformation = matrix;
    if (!m_faces)
        return;
    // The drawings of child nodes are switches, so every transform in these groups is one of this node's.
    for (osg::Switch* group : {getShapeNode(), m_faceEdges.get(), m_selectedFaces.get()}) {
        for (unsigned child = 0; child < group->getNumChildren(); ++child) {
            if (auto* part = dynamic_cast<osg::MatrixTransform*>(group->getChild(child)))
                part->setMatrix(matrix);
        }
    }
}

void SceneNodeGeometry::replaceCap(osg::ref_ptr<osg::Geometry>& cap, osg::Geometry* replacement)
{
    if (!m_faces)
        return;
    // Child 0 is the geode that `createPart` made; a label comes after it. As part of the faces, a
    // cap moves, hides and blends with them.
    osg::Geode& geode = *m_faces->getChild(0)->asGeode();
    if (cap)
        geode.removeDrawable(cap);
    // The old cap has to leave the geode before this, as its pointer is lost here.
    cap = replacement;
    if (cap)
        geode.addDrawable(cap);
}

} // namespace bv::viewer
