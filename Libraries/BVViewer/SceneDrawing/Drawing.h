#pragma once

#include "BVCore/Color/Color.h"
#include "BVViewer/Api/NodeDescriptions.h"

#include <osg/Geode>
#include <osg/Geometry>

/// The drawables and render states from which all parts of the scene are made.
namespace bv::viewer::drawing {

/// Node mask bits: what picking may hit when it looks for faces and edges, and when it looks for entities.
inline constexpr osg::Node::NodeMask c_facePickMask = 1;
inline constexpr osg::Node::NodeMask c_entityPickMask = 2;
inline constexpr osg::Node::NodeMask c_unpickableMask = ~(c_facePickMask | c_entityPickMask);

Rgb toRgb(const Color& color);
osg::Vec4 toVec4(const Color& color);
osg::Vec4 toVec4(const Rgb& color, double alpha = 1.0);

/// The unit normal of a counter-clockwise triangle; zero for a degenerate one.
osg::Vec3d getNormal(const osg::Vec3d& a, const osg::Vec3d& b, const osg::Vec3d& c);

/// Draws all vertices, with display lists or vertex buffers as the settings say.
osg::ref_ptr<osg::Geometry> createGeometry(GLenum mode, osg::Vec3Array* vertices, const osg::Vec4& color);
/// Filled polygons that are lit on both sides, with one normal for each vertex.
osg::ref_ptr<osg::Geometry> createSurface(GLenum mode, osg::Vec3Array* vertices, osg::Vec3Array* normals,
                                          const osg::Vec4& color, float polygonOffset);
osg::ref_ptr<osg::Geode> createGeode(osg::Drawable* drawable);

/// The first drawable of a geode, or of the geode that a group holds first. Null when that is no geometry.
osg::Geometry* findGeometry(osg::Node* node);

// These change all colours of that geometry, if there is one.
void setColor(osg::Node* node, const osg::Vec4& color);
void setRgb(osg::Node* node, const Rgb& color);
void setAlpha(osg::Node* node, double alpha);

/// Null is ignored.
void setLineWidth(osg::Node* node, double width);

enum class Lines { Sharp, Smooth, SmoothBlended };
/// Unlit lines, and polygons as their outlines.
void setLineState(osg::StateSet& state, double width, Lines look);
/// Filled, not culled, and lit on both sides.
void setSurfaceState(osg::StateSet& state);
void setPolygonOffset(osg::StateSet& state, float factor, float units);
/// Blended with what lies behind, after everything opaque and without writing depth.
void setTransparentState(osg::StateSet& state);
void setOpaqueState(osg::StateSet& state);
/// Drawn last, whatever lies in front.
void setOnTopState(osg::StateSet& state);

} // namespace bv::viewer::drawing
