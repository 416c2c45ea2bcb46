#pragma once

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Switch>

#include <functional>
#include <vector>

namespace bv::viewer {

class HandlerBase;

/// Learns that the user has moved a handle.
class HandlerNotifier {
public:
    virtual ~HandlerNotifier() = default;
    virtual void handlerChanged(HandlerBase* handle) = 0;
};

/// Something in the 3D view that the user drags along a track. It is built about its own z axis, and keeps its size.
class HandlerBase {
public:
    virtual ~HandlerBase() = default;

    HandlerBase(const HandlerBase&) = delete;
    HandlerBase& operator=(const HandlerBase&) = delete;

    osg::Node* getNode() const { return m_transform.get(); }
    void setHighlighted(bool highlighted);

    /// Both take the place on the track that is nearest to the pointer: a segment, and 0 to 1 along it.
    virtual void mousePressed(unsigned segment, double ratio) = 0;
    virtual void mouseDragged(unsigned segment, double ratio) = 0;

    /// The notifier must outlive the handle.
    void addNotifier(HandlerNotifier* notifier) { m_notifiers.push_back(notifier); }

    const osg::Vec3d& getPosition() const { return m_position; }
    const osg::Vec3d& getDirection() const { return m_direction; }

    /// Notifies nobody.
    void setPosition(const osg::Vec3d& position);

    /// The track. It is part of the scene only for the pass that looks for the pointer on it.
    osg::Drawable* getPickGeometry() const { return m_pickGeometry.get(); }
    void showPickGeometry() { m_switch->setChildValue(m_pickGeometry, true); }
    void hidePickGeometry() { m_switch->setChildValue(m_pickGeometry, false); }

protected:
    /// Adds the handle's body, of the given thickness, to the geode.
    using BodyBuilder = std::function<void(osg::Geode& geode, double radius)>;

    HandlerBase(const osg::Vec3d& position, const osg::Vec3d& direction);

    void createBodies(const osg::Vec4& color, double radius, const BodyBuilder& build);
    void createPickGeometry(const std::vector<osg::Vec3>& track);
    void notifyHandlerChanged();

private:
    void updateTransform();

    osg::Vec3d m_position;
    osg::Vec3d m_direction;
    osg::ref_ptr<osg::MatrixTransform> m_transform = new osg::MatrixTransform;
    osg::ref_ptr<osg::Switch> m_switch = new osg::Switch;
    osg::ref_ptr<osg::Geode> m_normalBody = new osg::Geode;
    osg::ref_ptr<osg::Geode> m_highlightedBody = new osg::Geode;
    osg::ref_ptr<osg::Geometry> m_pickGeometry = new osg::Geometry;
    std::vector<HandlerNotifier*> m_notifiers;
};

} // namespace bv::viewer
