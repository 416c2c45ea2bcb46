/*
 * Applies logarithms, roots and powers to variables. The three unary functions hand a generic
 * lambda to applyInKind, which calls it with a complex, float or double argument, so the chosen
 * standard overload also sets the kind of the result.
 */
#include "BVCore/Variable/VariableHelper.h"

#include <cmath>
#include <stdexcept>

namespace bv {
namespace {

template <typename Function>
Variable applyInKind(const Variable& value, Function function)
{
    if (!value.isNumeric())
        throw std::runtime_error("Variable: unsupported type for unary op: " + value.getTypeName());
    // The kind decides the domain too: the root of the double -1 is NaN, that of the complex
    // number -1 is i.
    if (value.isComplex())
        return function(value.getComplex());
    if (value.isFloat())
        return function(value.getFloat());
    // Integers arrive here with the doubles, so the root of the int32 9 is the double 3.
    return function(value.toDouble());
}

} // namespace

Variable VariableHelper::ln(const Variable& value)
{
    return applyInKind(value, [](auto x) { return std::log(x); });
}

Variable VariableHelper::log10(const Variable& value)
{
    return applyInKind(value, [](auto x) { return std::log10(x); });
}

Variable VariableHelper::sqrt(const Variable& value)
{
    return applyInKind(value, [](auto x) { return std::sqrt(x); });
}

Variable VariableHelper::pow(const Variable& value, double exponent)
{
    if (value.isComplex())
        return std::pow(value.getComplex(), exponent);
    return std::pow(value.toDouble(), exponent);
}

} // namespace bv
