/*
 * Holds the builder's side of lines, circles and references to earlier steps as plain values.
 * Points are turned into formula names on construction, so no connection depends on a point
 * object, and nothing checks that the named point exists. ConnectionConfigurationData sorts what
 * it is given by kind and later writes it as one array.
 */
#pragma once

#include "BVRubberband/Builder/cfgPoint.h"

#include <list>

// Describe what a step draws. With `ignoreInHistory`, a connection is left out when a later step shows its step again.
namespace rbeCore {

// A straight line between two points, given by number or as a default point.
class BV_RUBBERBAND_EXPORT cfgLineConnection {
public:
    // Numbers and default points may be mixed: 1 becomes "$1", and Origin becomes "Origin".
    cfgLineConnection(PointName from, PointName to, bool ignoreInHistory = false)
        : m_from(toFormula(from)), m_to(toFormula(to)), m_ignoreInHistory(ignoreInHistory)
    {}

    const std::string& idFrom() const { return m_from; }
    const std::string& idTo() const { return m_to; }

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    std::string m_from;
    std::string m_to;
    bool m_ignoreInHistory;
};

// A circle around a point, in the plane that the orientation names.
class BV_RUBBERBAND_EXPORT cfgCircleConnection {
public:
    // The centre is a point, but the radius is a formula text such as "$6>$7", which is stored as
    // given.
    cfgCircleConnection(PointName center, std::string radiusFormula, CircleOrientation orientation,
                        bool ignoreInHistory = false)
        : m_center(toFormula(center)), m_radius(std::move(radiusFormula)), m_orientation(orientation),
          m_ignoreInHistory(ignoreInHistory)
    {}

    const std::string& centerPoint() const { return m_center; }
    const std::string& radiusFormula() const { return m_radius; }
    CircleOrientation orientation() const { return m_orientation; }

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    std::string m_center;
    std::string m_radius;
    CircleOrientation m_orientation;
    bool m_ignoreInHistory;
};

// Makes a step show the connections of an earlier one again.
class BV_RUBBERBAND_EXPORT cfgHistoryConnection {
public:
    // The number is the one the step gets when written, counted from 1. Explicit, so that a bare
    // number sent to a step is not accepted as a history connection.
    explicit cfgHistoryConnection(int stepId, bool ignoreInHistory = false)
        : m_stepId(stepId), m_ignoreInHistory(ignoreInHistory)
    {}

    int stepId() const { return m_stepId; }

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    int m_stepId;
    bool m_ignoreInHistory;
};

/// All connections of a step.
class BV_RUBBERBAND_EXPORT ConnectionConfigurationData {
public:
    // The overloads sort by type into separate lists, so the order of adding between different
    // kinds is lost. cfgStep accepts exactly the types that can be passed to one of them.
    void add(cfgHistoryConnection connection) { m_history.push_back(connection); }
    void add(cfgLineConnection connection) { m_lines.push_back(std::move(connection)); }
    void add(cfgCircleConnection connection) { m_circles.push_back(std::move(connection)); }

    const std::list<cfgHistoryConnection>& history() const { return m_history; }
    const std::list<cfgLineConnection>& lines() const { return m_lines; }
    const std::list<cfgCircleConnection>& circles() const { return m_circles; }

    /// History first, then lines, then circles.
    void addToJsonArray(bv::JsonValue& array, bv::JsonAllocator& allocator) const;

private:
    std::list<cfgHistoryConnection> m_history;
    std::list<cfgLineConnection> m_lines;
    std::list<cfgCircleConnection> m_circles;
};

} // namespace rbeCore
