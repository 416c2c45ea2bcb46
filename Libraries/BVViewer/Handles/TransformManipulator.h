#pragma once

#include "BVViewer/Handles/HandleArrow.h"
#include "BVViewer/Handles/HandleWheel.h"
#include "BVViewer/Handles/ManipulatorBase.h"

#include <array>
#include <memory>

namespace bv::viewer {

class SceneNodeGeometry;
class Viewer;

/// Lets the user move and rotate entities, with six arrows and three wheels or by typing into the property grid.
///
/// The handles follow the axes of the working coordinate system, in which the values are also given. The entities turn
/// about their initial centre. The client is locked until the operation ends.
class TransformManipulator : public HandlerNotifier, public ManipulatorBase {
public:
    TransformManipulator(Viewer& viewer, const std::vector<SceneNodeBase*>& nodes, Request request);
    ~TransformManipulator() override;

    void handlerChanged(HandlerBase* handle) override;
    void cancelOperation() override;
    void performOperation() override;

    /// Typed values replace whatever the handles have done.
    bool propertyGridValueChanged(const std::list<const Property*>& properties) override;
    void forgetNode(const SceneNodeBase* node) override;

private:
    struct MovedBody {
        SceneNodeGeometry* node;
        osg::Matrixd initialTransformation;
    };

    struct Wheel {
        std::unique_ptr<HandleWheel> handle;
        double appliedAngle = 0;
    };

    /// The translation, the axis of the rotation, and its angle in degrees.
    using Values = std::array<double, 7>;

    osg::BoundingSphere measure(const std::vector<SceneNodeBase*>& nodes) const;
    void createHandles();
    void setupPropertyGrid();
    void updateHandlePositions();
    void applyTransformation();
    void updatePropertyGrid();
    bool handlePropertyGridValueChanged(const Property& property);

    Viewer& m_viewer;
    std::vector<MovedBody> m_bodies;
    bool m_movesCoordinateSystem;
    osg::Matrixd m_coordinateTransformation;
    osg::Quat m_coordinateRotation;

    // In world coordinates.
    osg::Vec3d m_initialCentre;
    osg::Vec3d m_centre;
    osg::Quat m_rotation;
    double m_size = 0;

    std::vector<std::unique_ptr<HandleArrow>> m_arrows;
    std::vector<Wheel> m_wheels;
    Values m_values{};
};

} // namespace bv::viewer
