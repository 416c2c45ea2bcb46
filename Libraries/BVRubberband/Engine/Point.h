#pragma once

#include "BVRubberband/Formulas/Operands.h"

namespace rbeCore {

/// A point whose coordinates are formulas. A missing formula counts as 0.
class BV_RUBBERBAND_EXPORT Point : public AbstractPoint {
public:
    Point() = default;
    Point(rbeCalc::Formula u, rbeCalc::Formula v, rbeCalc::Formula w)
        : m_u(std::move(u)), m_v(std::move(v)), m_w(std::move(w))
    {}

    float u() const override { return valueOr(m_u, 0); }
    float v() const override { return valueOr(m_v, 0); }
    float w() const override { return valueOr(m_w, 0); }

    void replaceU(rbeCalc::Formula formula) { m_u = std::move(formula); }
    void replaceV(rbeCalc::Formula formula) { m_v = std::move(formula); }
    void replaceW(rbeCalc::Formula formula) { m_w = std::move(formula); }

    /// Replaces the formulas by their present values.
    void freeze()
    {
        for (rbeCalc::Formula* formula : {&m_u, &m_v, &m_w})
            *formula = std::make_unique<rbeCalc::VariableValue>(valueOr(*formula, 0));
    }

private:
    rbeCalc::Formula m_u;
    rbeCalc::Formula m_v;
    rbeCalc::Formula m_w;
};

} // namespace rbeCore
