#pragma once

#include "BVGui/Types/Alignment.h"
#include "BVGui/Types/ConnectionDirection.h"

namespace bv {

/// The situation of a connection that the editor routes itself: where its two connectors point, and where the
/// destination lies as seen from the origin.
class BV_GUI_EXPORT GraphicsConnectionCalculationData {
public:
    /// The situations in which the vertical leg comes first.
    static std::list<GraphicsConnectionCalculationData> getAllYXLines();

    GraphicsConnectionCalculationData(ConnectionDirection origin, ConnectionDirection destination,
                                      Alignment destinationAlignment)
        : m_origin(origin), m_destination(destination), m_destinationAlignment(destinationAlignment)
    {}

    bool operator==(const GraphicsConnectionCalculationData&) const = default;

private:
    ConnectionDirection m_origin;
    ConnectionDirection m_destination;
    Alignment m_destinationAlignment;
};

} // namespace bv
