#pragma once

#include "BVRubberband/Engine/RubberbandEngine.h"
#include "BVRubberbandOSG/Export.h"

#include <osg/Switch>
#include <osg/Vec3f>

namespace rbeWrapper {

class TwoPassNode;

/// A rubberband engine that draws itself. Before its first step, one more click places the origin.
class BV_RUBBERBAND_OSG_EXPORT RubberbandOsgWrapper : public rbeCore::RubberbandEngine {
public:
    /// Empties the switch, and draws into it from then on.
    RubberbandOsgWrapper(osg::Switch* parent, float u, float v, float w);
    ~RubberbandOsgWrapper() override;

    void replaceOrigin(float u, float v, float w) override;
    void updateCurrent(float u, float v, float w) override;
    void setupFromJson(const char* description) override;
    void clear() override;

    /// Only shows the origin's marker. The next activateNextStep fixes the origin and begins step one.
    void activateStepOne() override;
    void activateNextStep() override;
    void applyCurrentStep() override;

    /// Null while nothing is shown.
    osg::Group* osgNode() const;

    /// These are only stored: the drawing has colours of its own, and shows hidden parts too.
    void setLineColor(float r, float g, float b) { m_lineColor.set(r, g, b); }
    float lineColorR() const { return m_lineColor[0]; }
    float lineColorG() const { return m_lineColor[1]; }
    float lineColorB() const { return m_lineColor[2]; }
    void setDepthTestActive(bool active) { m_depthTestActive = active; }
    bool isDepthTestActive() const { return m_depthTestActive; }

protected:
    /// Appends both ends of every segment. Connections that name an unknown point are left out.
    void calculateEdges(std::vector<osg::Vec3f>& ends) const;

private:
    void buildNode();
    static osg::ref_ptr<TwoPassNode> buildOriginNode();
    void updateNode();
    void cleanupOsgData();

    osg::ref_ptr<osg::Switch> m_parent;
    osg::ref_ptr<TwoPassNode> m_node;
    bool m_originPlacement = false;
    osg::Vec3f m_lineColor{1, 0, 0};
    bool m_depthTestActive = false;
};

} // namespace rbeWrapper
