#pragma once

#include "BVViewer/Export.h"

#include <osg/MatrixTransform>

namespace bv::viewer {

/// The xy plane of the working coordinate system, as a translucent square and a grid. Hidden at first, and never
/// picked. The operations that return a flag tell whether they changed the grid resolution in the settings.
class BV_VIEWER_EXPORT WorkingPlane {
public:
    /// The scene gives the automatic size, and the group takes the drawing.
    WorkingPlane(osg::Node* scene, osg::Group* parent);
    ~WorkingPlane();

    WorkingPlane(const WorkingPlane&) = delete;
    WorkingPlane& operator=(const WorkingPlane&) = delete;

    bool isVisible() const { return m_visible; }
    bool setVisible(bool visible);
    /// Follows the size of the scene.
    bool refreshAutomaticSize();
    /// Follows the settings.
    bool refresh();
    void setTransformation(const osg::Matrixd& matrix) { m_transform->setMatrix(matrix); }

private:
    struct Changes {
        bool size = false;
        bool resolution = false;
    };

    Changes updateSize(bool updateResolution);
    bool updateGridResolution();
    void rebuild();
    void addGrid(float halfExtent, float spacing, int linesPerSide);
    void addPlane(float halfExtent);

    osg::ref_ptr<osg::Node> m_scene;
    osg::ref_ptr<osg::Group> m_parent;
    osg::ref_ptr<osg::MatrixTransform> m_transform = new osg::MatrixTransform;
    float m_size = 0;
    bool m_visible = false;
    bool m_firstShow = true;
};

} // namespace bv::viewer
