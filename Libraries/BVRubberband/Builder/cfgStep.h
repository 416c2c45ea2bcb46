/*
 * Describes one step of a drawing: how the pointer is projected, which points exist, how the
 * position is bounded and what is drawn. Everything is streamed into the step and kept by value,
 * so a step can be copied and extended without affecting its source.
 */
#pragma once

#include "BVRubberband/Builder/cfgConnections.h"

namespace rbeCore {

/// Describes a bound of the current position.
class BV_RUBBERBAND_EXPORT cfgLimit {
public:
    // The formula is stored unchecked. The constructor for a point number delegates here, so that
    // 3 with a U limit becomes "$3.U".
    cfgLimit(AxisLimit axis, std::string formula) : m_axis(axis), m_value(std::move(formula)) {}

    /// The bound is that point's coordinate on the same axis.
    cfgLimit(AxisLimit axis, int pointId)
        : cfgLimit(axis, axisLimitTexts.findText(axis) ? toFormula(pointId, axisOf(axis)) : std::string())
    {}

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    AxisLimit m_axis;
    std::string m_value;
};

/// Describes a step. Its number is its position in the configuration.
class BV_RUBBERBAND_EXPORT cfgStep {
public:
    using Projection = StepProjection;

    // Without arguments the step follows the pointer in the UV plane and may not be skipped, as
    // the bases of the built-in shapes do.
    explicit cfgStep(Projection projection = Projection::UV, bool mayEndWithout = false)
        : m_projection(projection), m_mayEndWithout(mayEndWithout)
    {}

    cfgStep& operator<<(cfgPoint point);
    cfgStep& operator<<(cfgLimit limit);

    /// Replaces all connections.
    cfgStep& operator<<(ConnectionConfigurationData connections);

    // Takes any type for which ConnectionConfigurationData has an add overload, so a new kind of
    // connection needs no change here. Points, limits and whole sets of connections do not meet
    // the condition and go to the overloads above.
    template <typename Connection>
    requires requires(ConnectionConfigurationData data, Connection connection) { data.add(connection); }
    cfgStep& operator<<(Connection connection)
    {
        m_connections.add(std::move(connection));
        return *this;
    }

    Projection projection() const { return m_projection; }
    bool mayEndWithout() const { return m_mayEndWithout; }
    const std::list<cfgPoint>& points() const { return m_points; }
    const ConnectionConfigurationData& connectionData() const { return m_connections; }

    // The caller passes the number, which has to match the one that history connections use for
    // this step.
    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator, int stepNumber) const;

private:
    Projection m_projection;
    bool m_mayEndWithout;
    std::list<cfgPoint> m_points;
    std::list<cfgLimit> m_limits;
    ConnectionConfigurationData m_connections;
};

} // namespace rbeCore
