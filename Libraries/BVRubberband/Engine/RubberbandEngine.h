#pragma once

#include "BVRubberband/Engine/Step.h"

namespace rbeCore {

/// Runs one interactive shape input. It draws nothing, logs nothing, and belongs to one thread.
///
/// After setupFromJson and activateStepOne, each move of the pointer goes to updateCurrent. A click calls
/// activateNextStep while hasNextStep holds, and the last one applyCurrentStep; pointsJsonArray is the result. To undo
/// a click, clear and replay the earlier ones.
class BV_RUBBERBAND_EXPORT RubberbandEngine {
public:
    using Points = std::map<int, std::unique_ptr<Point>>;

    /// The origin, which is also the first current position.
    RubberbandEngine(float u, float v, float w) : m_origin(u, v, w), m_current(u, v, w) {}
    virtual ~RubberbandEngine() = default;

    RubberbandEngine(const RubberbandEngine&) = delete;
    RubberbandEngine& operator=(const RubberbandEngine&) = delete;

    /// A point whose number is taken stays with the caller.
    virtual void addPoint(std::unique_ptr<Point>&& point);

    virtual void replaceOrigin(float u, float v, float w);

    /// The active step's limits apply.
    virtual void updateCurrent(float u, float v, float w);

    /// Clears, and files the description's steps beside those of earlier ones. A broken text gives fewer steps.
    virtual void setupFromJson(const char* description);

    /// Returns to before the first step, and keeps the description.
    virtual void clear();

    virtual void activateStepOne();

    /// Fixes the active step's points and goes on. Does nothing after the last step.
    virtual void activateNextStep();

    /// Fixes the active step's points and stays.
    virtual void applyCurrentStep();

    /// 0 before the first.
    int currentStep() const { return m_currentStep; }
    bool hasNextStep() const { return hasStep(m_currentStep + 1); }
    bool hasStep(int number) const { return m_steps.contains(number); }

    /// Null also for a step that has not been activated.
    const Step* step(int number) const { return findStep(number); }

    /// The fixed points.
    const Points& points() const { return m_points; }
    bool hasPoint(int id) const { return m_points.contains(id); }
    const Point* point(int id) const { return hasPoint(id) ? m_points.at(id).get() : nullptr; }

    const NumericPoint& origin() const { return m_origin; }
    const NumericPoint& current() const { return m_current; }

    /// The fixed points in the order of their numbers, as objects of "ID", "U", "V" and "W".
    std::string pointsJsonArray() const;

    /// Lines and circles only. They are valid until the engine is cleared.
    std::list<const AbstractConnection*> connectionsToDisplay() const;
    std::string connectionsJsonArray() const;

    std::string debugInformation() const;

private:
    /// A step is read only when it is activated, because its formulas refer to the points fixed by then.
    struct StepEntry {
        std::string json;
        std::unique_ptr<Step> step;
    };

    Step* findStep(int number) const;
    void activate(int number);

    NumericPoint m_origin;
    NumericPoint m_current;
    Points m_points;
    std::map<int, StepEntry> m_steps;
    int m_currentStep = 0;
};

} // namespace rbeCore
