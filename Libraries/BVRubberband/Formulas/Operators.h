/*
 * Combines two formulas into one arithmetic node that owns them and computes its value from theirs
 * on each call. Each operator puts a number in place of a missing operand, so a faulty part of a
 * text does not void the whole formula.
 */
#pragma once

#include "BVRubberband/Formulas/AbstractCalculationItem.h"

namespace rbeCalc {

/// Either operand may be missing. A missing left one counts as 0.
class BV_RUBBERBAND_EXPORT AbstractOperator : public AbstractCalculationItem {
public:
    AbstractOperator(Formula left, Formula right) : m_left(std::move(left)), m_right(std::move(right)) {}

    const Formula& left() const { return m_left; }
    const Formula& right() const { return m_right; }
    void replaceLeft(Formula operand) { m_left = std::move(operand); }
    void replaceRight(Formula operand) { m_right = std::move(operand); }

private:
    Formula m_left;
    Formula m_right;
};

class BV_RUBBERBAND_EXPORT OperatorAdd : public AbstractOperator {
public:
    using AbstractOperator::AbstractOperator;
    float value() const override { return valueOr(left(), 0) + valueOr(right(), 0); }
};

class BV_RUBBERBAND_EXPORT OperatorSubtract : public AbstractOperator {
public:
    using AbstractOperator::AbstractOperator;
    float value() const override { return valueOr(left(), 0) - valueOr(right(), 0); }
};

class BV_RUBBERBAND_EXPORT OperatorMultiply : public AbstractOperator {
public:
    using AbstractOperator::AbstractOperator;
    // A missing right operand counts as 1 and leaves the left as it is: "2*current" is 2, since a
    // whole point is no formula.
    float value() const override { return valueOr(left(), 0) * valueOr(right(), 1); }
};

/// Division by 0 gives 0, which keeps a shape finite while the pointer rests on its origin.
class BV_RUBBERBAND_EXPORT OperatorDivide : public AbstractOperator {
public:
    using AbstractOperator::AbstractOperator;

    float value() const override
    {
        // A missing divisor counts as 0 and so gives 0 too.
        const float divisor = valueOr(right(), 0);
        return divisor == 0 ? 0 : valueOr(left(), 0) / divisor;
    }
};

} // namespace rbeCalc
