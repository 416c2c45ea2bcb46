#pragma once

#include "BVRubberband/Export.h"

#include <memory>

namespace rbeCalc {

/// A node of a formula. It is evaluated anew each time, and must not outlive the points that it refers to.
class BV_RUBBERBAND_EXPORT AbstractCalculationItem {
public:
    virtual ~AbstractCalculationItem() = default;
    virtual float value() const = 0;
};

/// Null where a text is no formula.
using Formula = std::unique_ptr<AbstractCalculationItem>;

inline float valueOr(const Formula& formula, float fallback)
{
    return formula ? formula->value() : fallback;
}

} // namespace rbeCalc
