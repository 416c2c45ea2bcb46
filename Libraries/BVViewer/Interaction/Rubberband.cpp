/*
 * Takes the points of a drawing one after another and passes them to an engine that works in
 * steps. updateCurrentPoint moves the open point, commitCurrentPoint fixes it and opens the next
 * step if there is one, and finish applies the current step. The committed points are also kept
 * here, because removeLastPoint has to feed them to the engine again.
 */
#include "BVViewer/Interaction/Rubberband.h"

#include "BVRubberbandOSG/RubberbandOsgWrapper.h"

namespace bv::viewer {

Rubberband::Rubberband(osg::Switch* drawing, uint16_t serviceID, std::string note, const std::string& configurationJson)
    : m_serviceID(serviceID), m_note(std::move(note)),
      m_engine(std::make_unique<rbeWrapper::RubberbandOsgWrapper>(drawing, 0, 0, 0))
{
    m_engine->setupFromJson(configurationJson.c_str());
    if (m_engine->hasNextStep())
        m_engine->activateStepOne();
}

Rubberband::~Rubberband() = default;

bool Rubberband::isAtOrigin() const
{
    return m_engine->currentStep() == 0;
}

std::optional<rbeCore::StepProjection> Rubberband::getProjection() const
{
    if (isAtOrigin())
        return rbeCore::StepProjection::UV;
    const rbeCore::Step* const step = m_engine->step(m_engine->currentStep());
    return step ? std::optional(step->projection()) : std::nullopt;
}

void Rubberband::updateCurrentPoint(const osg::Vec3f& point, const PointerTracking& tracking)
{
    m_current = {point, tracking};
    m_engine->updateCurrent(point.x(), point.y(), point.z());
}

bool Rubberband::commitCurrentPoint()
{
    m_committed.push_back(m_current);
    // The point is recorded even when it was the last. False tells the caller that there was no
    // further step to open.
    if (!m_engine->hasNextStep())
        return false;
    m_engine->activateNextStep();
    return true;
}

std::optional<osg::Vec3f> Rubberband::lastCommittedPoint() const
{
    return m_committed.empty() ? std::nullopt : std::optional(m_committed.back().point);
}

std::optional<PointerTracking> Rubberband::removeLastPoint()
{
    if (m_committed.empty())
        return std::nullopt;
    // A copy, as pop_back destroys the element and the replay overwrites m_current.
    const Placement removed = m_committed.back();
    m_committed.pop_back();

    // The engine cannot step back, so the earlier points are replayed.
    m_engine->clear();
    m_engine->activateStepOne();
    for (const Placement& placement : m_committed) {
        updateCurrentPoint(placement.point, placement.tracking);
        m_engine->activateNextStep();
    }
    // If A, B and C were committed, A and B have now been replayed, and C becomes the open point
    // again, which can still be moved.
    updateCurrentPoint(removed.point, removed.tracking);
    return removed.tracking;
}

void Rubberband::finish()
{
    m_engine->applyCurrentStep();
    m_finished = true;
}

std::string Rubberband::pointsJson() const
{
    return m_engine->pointsJsonArray();
}

} // namespace bv::viewer
