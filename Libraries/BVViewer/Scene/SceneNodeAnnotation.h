#pragma once

#include "BVCore/Color/Color.h"
#include "BVViewer/Api/NodeDescriptions.h"
#include "BVViewer/Scene/SceneNodeBase.h"

#include <osg/Geode>

#include <optional>

namespace bv::viewer {

/// Markers that a service places in the scene.
class BV_VIEWER_EXPORT SceneNodeAnnotation : public SceneNodeBase {
public:
    struct Stored {
        Rgb edgeColor{};
        AnnotationShapes shapes;
    };

    /// Nothing for a document that is missing or of another kind, and for a damaged one, which is logged.
    static std::optional<Stored> readStored(UID entityID, UID version);

    SceneNodeAnnotation();

    /// Replaces the drawing and leaves the node opaque. The first call makes the shape node, which the caller attaches.
    /// Points and triangles that lack a colour or a corner are left out, with a log line.
    void initializeFromData(const Rgb& edgeColor, const AnnotationShapes& shapes);

    void setHighlightColor(const Color& color);
    void setHighlightLineWidth(double width);

    void setVisible(bool visible) override;
    void setTransparent(bool transparent) override;
    void setTransparency(double transparency) override;
    void setWireframe(bool) override {}
    void setHighlighted(bool highlighted) override;
    bool hasVisualisation3D() const override { return true; }

private:
    void createTriangleGeode(const AnnotationShapes& shapes, size_t count);
    void createEdgeGeodes(const Rgb& color, const AnnotationShapes& shapes, size_t count);
    void createPointGeodes(const AnnotationShapes& shapes, size_t count);
    void updateShownParts();

    osg::ref_ptr<osg::Geode> m_triangles;
    osg::ref_ptr<osg::Geode> m_edges;
    osg::ref_ptr<osg::Geode> m_highlightEdges;
    osg::ref_ptr<osg::Geode> m_points;
    osg::ref_ptr<osg::Geode> m_highlightPoints;
};

} // namespace bv::viewer
