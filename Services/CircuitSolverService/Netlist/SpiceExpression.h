#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace bv::circuits {

/// The number that ngspice computes for an expression of the project's parameters, such as "2*n+1" or
/// "1/(2*3.14159*sqrt(L*C))", so that a value given as an expression is checked before the run as a typed number is.
///
/// The numbers of the expression are plain ones (values with scales are written out before). The operators are those
/// of ngspice, with its order: + and - below * and /, below unary + and -, below ^ and ** (from left to right, so
/// that 2^3^2 is 64 and -2^2 is -4); below all, the comparisons, && and ||, and "a ? b : c". The functions are sqrt,
/// exp, ln and log (both the natural logarithm, as ngspice reads them), log10, abs, sgn, pow, pwr, min, max, floor,
/// ceil, int, sin, cos, tan, asin, acos, atan, sinh, cosh and tanh. As in ngspice, pi is no constant.
struct SpiceExpression {
    /// The value; absent when the expression names a parameter whose value is not known, or when it was refused.
    std::optional<double> value;
    /// Why the expression was refused, to follow "which": "holds "foo", which is no parameter of the project".
    std::string problem;

    /// `values` are the parameters with a value; `names` may hold further ones whose value is not known here.
    static SpiceExpression evaluate(std::string_view expression, const std::map<std::string, double>& values,
                                    const std::set<std::string>& names);
};

} // namespace bv::circuits
