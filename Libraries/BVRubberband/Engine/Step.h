#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVRubberband/Engine/Connections.h"
#include "BVRubberband/Engine/Limit.h"
#include "BVRubberband/Engine/NumericPoint.h"
#include "BVRubberband/Engine/Point.h"

#include <list>
#include <map>
#include <vector>

namespace rbeCore {

class RubberbandEngine;

/// What happens between two clicks. Its points follow the current position until it hands them to the engine.
class BV_RUBBERBAND_EXPORT Step {
public:
    using eProjection = StepProjection;

    /// Reads up to the first fault, keeps what came before it, and reports nothing.
    void setupFromJson(const RubberbandEngine& engine, const std::string& text);

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    bool mayEndWithout() const { return m_mayEndWithout; }
    void setMayEndWithout(bool may) { m_mayEndWithout = may; }
    eProjection projection() const { return m_projection; }
    void setProjection(eProjection projection) { m_projection = projection; }

    const AbstractPoint& lastPosition() const { return m_lastPosition; }
    void setLastPosition(float u, float v, float w) { m_lastPosition.set(u, v, w); }

    /// A point whose number is taken stays with the caller.
    void addPoint(std::unique_ptr<Point>&& point);
    bool hasPoint(int id) const { return m_points.contains(id); }
    const Point* point(int id) const { return hasPoint(id) ? m_points.at(id) : nullptr; }

    bool hasPointOwnership() const { return m_hasPointOwnership; }

    /// Freezes the points. They can still be looked up here.
    void givePointOwnershipToEngine(RubberbandEngine& engine);

    void addLimit(Limit limit) { m_limits.push_back(std::move(limit)); }

    /// Later limits win over earlier ones.
    void adjustCoordinateToLimits(float& u, float& v, float& w) const;

    /// Both give the lines and circles to draw, those of earlier steps included.
    void addConnectionsToList(std::list<const AbstractConnection*>& list, bool asHistory) const;
    void addConnectionsToJsonArray(std::ostream& stream, bool& isFirst, bool asHistory) const;

    std::string debugInformation(const std::string& prefix) const;

private:
    // These return whether reading goes on.
    bool readLimit(const RubberbandEngine& engine, const bv::JsonValue& entry);
    bool readPoint(const RubberbandEngine& engine, const bv::JsonValue& entry);
    bool readConnection(const RubberbandEngine& engine, const bv::JsonValue& entry);

    int m_id = 0;
    bool m_mayEndWithout = true;
    eProjection m_projection = eProjection::UV;
    NumericPoint m_lastPosition;

    bool m_hasPointOwnership = true;
    std::map<int, std::unique_ptr<Point>> m_ownedPoints;
    std::map<int, const Point*> m_points;
    std::vector<Limit> m_limits;
    std::vector<std::unique_ptr<AbstractConnection>> m_connections;
};

} // namespace rbeCore
