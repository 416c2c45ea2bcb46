#pragma once

#include "BVViewer/Export.h"

#include <osg/MatrixTransform>

namespace bv::viewer {

/// The axes of the working coordinate system as lines through the scene. Hidden at first.
class BV_VIEWER_EXPORT AxisCenterCross {
public:
    /// The scene gives the size, and the group takes the drawing.
    AxisCenterCross(osg::Node* scene, osg::Group* parent);
    ~AxisCenterCross();

    AxisCenterCross(const AxisCenterCross&) = delete;
    AxisCenterCross& operator=(const AxisCenterCross&) = delete;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    /// Follows the size of the scene.
    void refreshSize();
    /// Follows the settings.
    void refresh();
    void setTransformation(const osg::Matrixd& matrix) { m_transform->setMatrix(matrix); }

private:
    static constexpr float defaultSize = 30;

    void addAxisLine(osg::Geode& geode, const osg::Vec3& axis, const osg::Vec4& color) const;
    void addNegativeDashes(osg::Geode& geode, const osg::Vec3& axis, const osg::Vec4& color) const;
    static void applyLineState(osg::Geode& geode);

    osg::ref_ptr<osg::Node> m_scene;
    osg::ref_ptr<osg::Group> m_parent;
    osg::ref_ptr<osg::MatrixTransform> m_transform = new osg::MatrixTransform;
    float m_size = defaultSize;
    bool m_visible = false;
};

} // namespace bv::viewer
