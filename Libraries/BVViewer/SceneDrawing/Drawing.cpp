/*
 * Builds osg geometries and fills in their render states. createGeometry is the base that
 * createSurface extends with normals and a surface state. The colour setters find a geometry again
 * through its node and edit its colour array in place, so they work on what these functions have
 * built. The state setters write into a state set of the caller; the transparent and the opaque
 * one replace each other's settings and can be called in turn.
 */
#include "BVViewer/SceneDrawing/Drawing.h"

#include "BVViewer/Settings/ViewerSettings.h"

#include <osg/BlendFunc>
#include <osg/Depth>
#include <osg/LightModel>
#include <osg/LineWidth>
#include <osg/PolygonMode>
#include <osg/PolygonOffset>

namespace bv::viewer::drawing {
namespace {

constexpr auto c_on = osg::StateAttribute::ON;
constexpr auto c_off = osg::StateAttribute::OFF;

// Applies the change to each entry of the colour array. Nodes without a geometry, or with colours
// of another array type, are left alone.
template <class Change>
void changeColors(osg::Node* node, Change change)
{
    osg::Geometry* geometry = findGeometry(node);
    auto* colors = geometry ? dynamic_cast<osg::Vec4Array*>(geometry->getColorArray()) : nullptr;
    if (!colors)
        return;
    for (osg::Vec4& color : *colors)
        change(color);
    // Both calls are needed because a geometry may use either way of drawing: the first has a
    // vertex buffer uploaded again, the second discards a compiled display list.
    colors->dirty();
    geometry->dirtyGLObjects();
}

} // namespace

Rgb toRgb(const Color& color)
{
    // Dividing by a double keeps the fraction: 255 gives 1.0 and 51 gives 0.2.
    return {color.r() / 255.0, color.g() / 255.0, color.b() / 255.0};
}

osg::Vec4 toVec4(const Color& color)
{
    return toVec4(toRgb(color), color.a() / 255.0);
}

osg::Vec4 toVec4(const Rgb& color, double alpha)
{
    return osg::Vec4d(color[0], color[1], color[2], alpha);
}

osg::Vec3d getNormal(const osg::Vec3d& a, const osg::Vec3d& b, const osg::Vec3d& c)
{
    // For (0,0,0), (1,0,0), (0,1,0) this gives (0,0,1). Points on one line give a zero vector,
    // which normalize leaves as it is.
    osg::Vec3d normal = (b - a) ^ (c - a);
    normal.normalize();
    return normal;
}

osg::ref_ptr<osg::Geometry> createGeometry(GLenum mode, osg::Vec3Array* vertices, const osg::Vec4& color)
{
    const osg::ref_ptr geometry = new osg::Geometry;
    ViewerSettings::instance().applyTo(*geometry);
    geometry->setVertexArray(vertices);
    // One colour serves all vertices, so a later change of colour touches a single entry.
    geometry->setColorArray(new osg::Vec4Array(1, &color), osg::Array::BIND_OVERALL);
    // The count is taken now, so the vertices must be complete; ones appended later would not be
    // drawn.
    geometry->addPrimitiveSet(new osg::DrawArrays(mode, 0, static_cast<GLsizei>(vertices->size())));
    return geometry;
}

osg::ref_ptr<osg::Geometry> createSurface(GLenum mode, osg::Vec3Array* vertices, osg::Vec3Array* normals,
                                          const osg::Vec4& color, float polygonOffset)
{
    const osg::ref_ptr geometry = createGeometry(mode, vertices, color);
    // Needs as many normals as there are vertices.
    geometry->setNormalArray(normals, osg::Array::BIND_PER_VERTEX);
    setSurfaceState(*geometry->getOrCreateStateSet());
    // The same value serves as slope factor and constant offset. Positive values push the surface
    // back, so that lines at the same depth stay visible.
    setPolygonOffset(*geometry->getStateSet(), polygonOffset, polygonOffset);
    return geometry;
}

osg::ref_ptr<osg::Geode> createGeode(osg::Drawable* drawable)
{
    const osg::ref_ptr geode = new osg::Geode;
    geode->addDrawable(drawable);
    return geode;
}

osg::Geometry* findGeometry(osg::Node* node)
{
    // Follows first children only. A geode is a group as well, so the loop passes through it to
    // its drawable, which is not a group and ends the descent. An empty group gives null.
    while (node && node->asGroup())
        node = node->asGroup()->getNumChildren() > 0 ? node->asGroup()->getChild(0) : nullptr;
    return node ? node->asGeometry() : nullptr;
}

void setColor(osg::Node* node, const osg::Vec4& color)
{
    changeColors(node, [&](osg::Vec4& entry) { entry = color; });
}

void setRgb(osg::Node* node, const Rgb& color)
{
    // Each entry keeps its own alpha, so recolouring does not undo a transparency.
    changeColors(node, [&](osg::Vec4& entry) { entry = toVec4(color, entry.a()); });
}

void setAlpha(osg::Node* node, double alpha)
{
    changeColors(node, [&](osg::Vec4& entry) { entry.a() = static_cast<float>(alpha); });
}

void setLineWidth(osg::Node* node, double width)
{
    if (node)
        node->getOrCreateStateSet()->setAttribute(new osg::LineWidth(static_cast<float>(width)));
}

void setLineState(osg::StateSet& state, double width, Lines look)
{
    state.setMode(GL_LIGHTING, c_off);
    // OpenGL expresses the smoothing of a line as alpha at its edges, which softens them only
    // while blending is on.
    state.setMode(GL_BLEND, look == Lines::SmoothBlended ? c_on : c_off);
    if (look != Lines::Sharp)
        state.setMode(GL_LINE_SMOOTH, c_on);
    state.setAttributeAndModes(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE));
    state.setAttribute(new osg::LineWidth(static_cast<float>(width)));
}

void setSurfaceState(osg::StateSet& state)
{
    const osg::ref_ptr lightModel = new osg::LightModel;
    lightModel->setTwoSided(true);
    state.setAttributeAndModes(lightModel);
    // OVERRIDE lets this win over state sets further down that would turn culling on.
    state.setMode(GL_CULL_FACE, c_off | osg::StateAttribute::OVERRIDE);
    state.setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::FILL));
}

void setPolygonOffset(osg::StateSet& state, float factor, float units)
{
    state.setAttributeAndModes(new osg::PolygonOffset(factor, units));
}

void setTransparentState(osg::StateSet& state)
{
    // Setting the attribute with its modes also turns blending on. With an alpha of 0.25, the
    // result is a quarter of the surface's colour and three quarters of what is behind it.
    state.setAttributeAndModes(new osg::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    state.setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    // The surface is still tested against opaque depths, but writes none, so it cannot hide other
    // transparent surfaces drawn after it.
    state.setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0, 1, false));
}

void setOpaqueState(osg::StateSet& state)
{
    // Turning the mode off is enough: a blend function left from setTransparentState then has no
    // effect.
    state.setMode(GL_BLEND, c_off);
    state.setRenderingHint(osg::StateSet::OPAQUE_BIN);
    state.setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0, 1, true));
}

void setOnTopState(osg::StateSet& state)
{
    state.setRenderingHint(osg::StateSet::TRANSPARENT_BIN);
    // The value off applies to the depth test itself, so nothing already drawn can cover this. The
    // transparent bin places it after the opaque parts.
    state.setAttributeAndModes(new osg::Depth(osg::Depth::LESS, 0, 1, false), c_off);
}

} // namespace bv::viewer::drawing
