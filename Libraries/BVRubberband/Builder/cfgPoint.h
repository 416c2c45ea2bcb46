#pragma once

#include "BVCore/Json/JsonTypes.h"
#include "BVRubberband/Axes.h"
#include "BVRubberband/Export.h"

#include <string>
#include <variant>

namespace rbeCore {

/// The two points that every rubberband has.
enum DefaultPoint { Origin, Current };

/// A numbered point or a default one.
using PointName = std::variant<int, DefaultPoint>;

/// "$3" or "Origin", and "$3.V" or "Origin.U".
BV_RUBBERBAND_EXPORT std::string toFormula(PointName point);
BV_RUBBERBAND_EXPORT std::string toFormula(PointName point, eAxis axis);

/// Describes a point. As everywhere in the builder, formulas are written unchecked.
class BV_RUBBERBAND_EXPORT cfgPoint {
public:
    /// A formula, or a default point's coordinate on the same axis.
    using Coordinate = std::variant<std::string, DefaultPoint>;

    cfgPoint(int id, const Coordinate& u, const Coordinate& v, const Coordinate& w);

    int id() const { return m_id; }
    const std::string& u() const { return m_u; }
    const std::string& v() const { return m_v; }
    const std::string& w() const { return m_w; }

    void addToJsonObject(bv::JsonValue& object, bv::JsonAllocator& allocator) const;

private:
    static std::string toString(const Coordinate& coordinate, eAxis axis);

    int m_id;
    std::string m_u;
    std::string m_v;
    std::string m_w;
};

} // namespace rbeCore
