#pragma once

#include <optional>
#include <string>

class TopoDS_Shape;

namespace bv::geometry {

/// What a step that changes a shape must not spoil: the kernel's verdict, closed shells, the solids and their volume,
/// and how far the kernel lets its edges and vertices stray from the surfaces.
struct ShapeSoundness {
    bool valid = false;
    /// Every edge lies in two faces, degenerated ones at a pole or apex excepted.
    bool closed = false;
    int solids = 0;
    double volume = 0;
    double area = 0;
    double maxTolerance = 0;

    static ShapeSoundness of(const TopoDS_Shape& shape);

    bool isSound() const { return solids > 0 && valid && closed; }
};

/// Why the result of a step is worse than what the step started from, or nothing when it is not: a sound shape that
/// is no longer valid or closed, has other solids, or a volume that moved by more than the tolerance over its surface
/// (or one part in ten million). A repair also must not let the tolerances grow beyond the larger of the shape's own
/// and the given one; a step that makes new edges, as splitting faces does, gives them the kernel's own.
enum class ToleranceGrowth { Refused, Allowed };
std::optional<std::string> findWorsening(const ShapeSoundness& before, const ShapeSoundness& after, double tolerance,
                                         ToleranceGrowth growth = ToleranceGrowth::Refused);

bool isClosed(const TopoDS_Shape& shape);

} // namespace bv::geometry
