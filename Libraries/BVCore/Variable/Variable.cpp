/*
 * Implements conversion, comparison and arithmetic for the variant that a Variable holds. The
 * conversions to real kinds share one template, which visits the held value and throws if it has
 * no conversion. Arithmetic picks the wider kind of the two operands, converts both to it and
 * computes there. Equality has a tolerance for floating-point kinds while ordering is exact, so
 * 1.0 and 1.0 + 1e-13 are equal and yet one is less than the other.
 */
#include "BVCore/Variable/Variable.h"

#include "BVSystem/Text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace bv {
namespace {

using Complex = std::complex<double>;

constexpr char nonNumericOperation[] = "Numerical operation with non-numeric data types intended.";

// Handlers for std::bad_variant_access catch this too, and the text does not depend on the
// standard library.
struct BadAccess : std::bad_variant_access {
    const char* what() const noexcept override { return "bad variant access"; }
};

template <typename Target, typename Source>
bool canConvert(Source value)
{
    // Casting a floating-point value that the integer cannot hold is undefined, so it is refused
    // first. Integer sources skip the test and may be narrowed.
    if constexpr (std::integral<Target> && std::floating_point<Source>) {
        // The lowest integer is a power of two and exact in float and double, which the highest is
        // not; hence the upper bound is written as -lowest, exclusive. For int32, 2147483647.9
        // passes and becomes 2147483647, while 2147483648.0 is refused. NaN fails both
        // comparisons.
        constexpr auto lowest = static_cast<Source>(std::numeric_limits<Target>::min());
        return std::trunc(value) >= lowest && value < -lowest;
    }
    return true;
}

template <typename Target>
Target convert(const Variable& variable, const char* targetName)
{
    // The return type must be spelled out: for a string only the throw remains, and visit needs
    // one common type from all alternatives.
    return variable.visit([&]<typename Source>(const Source& value) -> Target {
        if constexpr (NumberText::Number<Source>) {
            if (canConvert<Target>(value))
                return static_cast<Target>(value);
        }
        throw std::runtime_error(std::string("Variable: cannot convert to ") + targetName + ": " +
                                 variable.getTypeName());
    });
}

template <typename Number, typename Real>
bool isClose(Number first, Number second, Real tolerance)
{
    // For complex numbers this is the magnitude of the difference. With tolerance 1e-12, values
    // near 1e6 may differ by about 1e-6, but values below 1 only by 1e-12.
    const Real distance = std::abs(first - second);
    // Equal infinities need the direct comparison, since their difference is NaN. The finite test
    // keeps infinity from equalling 1, because the scaled tolerance would be infinite as well.
    return first == second ||
           (std::isfinite(distance) && distance <= tolerance * std::max({Real(1), std::abs(first), std::abs(second)}));
}

/// Unsigned arithmetic gives the two's-complement result where signed arithmetic would overflow.
template <typename Operation, typename Integer>
Integer calculateWrapping(Integer left, Integer right)
{
    using Unsigned = std::make_unsigned_t<Integer>;
    // Division cannot go through unsigned values, which would turn -6 / 2 into a large positive
    // number.
    if constexpr (std::same_as<Operation, std::divides<>>) {
        if (right == 0)
            throw std::runtime_error(nonNumericOperation);
        // The lowest integer divided by -1 does not fit its type. Subtracting from zero gives the
        // same quotient for other values and wraps for this one: -2147483648 stays -2147483648.
        return right == -1 ? calculateWrapping<std::minus<>>(Integer(0), left) : left / right;
    } else {
        return static_cast<Integer>(Operation()(static_cast<Unsigned>(left), static_cast<Unsigned>(right)));
    }
}

template <typename Operation>
Variable calculate(const Variable& left, const Variable& right)
{
    // The tests run from the widest kind to the narrowest, and their order decides the kind of the
    // result. An int64 with a float is computed in float, so 16777217 + 0.0f gives 16777216.
    if (left.isComplex() || right.isComplex())
        return Operation()(left.toComplex(), right.toComplex());
    if (left.isDouble() || right.isDouble())
        return Operation()(left.toDouble(), right.toDouble());
    if (left.isFloat() || right.isFloat())
        return Operation()(left.toFloat(), right.toFloat());
    if (left.isInt64() || right.isInt64())
        return calculateWrapping<Operation>(left.toInt64(), right.toInt64());
    // Both sides must be int32 here. A string beside an int32 falls through to the throw below,
    // whereas beside an int64 it already fails in toInt64.
    if (left.isInt32() && right.isInt32())
        return calculateWrapping<Operation>(left.getInt32(), right.getInt32());
    throw std::runtime_error(nonNumericOperation);
}

} // namespace

void Variable::throwBadAccess()
{
    throw BadAccess();
}

void Variable::setValue(const ComplexNumberDefinition& number)
{
    // Storage is Cartesian whatever the input format, and the format itself is not kept.
    m_value = number.format == ComplexNumberFormat::Polar ? ComplexNumberConversion::polarToCartesian(number)
                                                          : Complex(number.firstValue, number.secondValue);
}

int32_t Variable::toInt32() const
{
    return convert<int32_t>(*this, TypeNames::Int32);
}

int64_t Variable::toInt64() const
{
    return convert<int64_t>(*this, TypeNames::Int64);
}

float Variable::toFloat() const
{
    return convert<float>(*this, TypeNames::Float);
}

double Variable::toDouble() const
{
    return convert<double>(*this, TypeNames::Double);
}

Complex Variable::toComplex() const
{
    if (!isNumeric())
        throw std::runtime_error("Trying to cast a non numeric variable to complex");
    return isComplex() ? getComplex() : toDouble();
}

std::string Variable::getTypeName() const
{
    // The names must stand in the order of the variant's alternatives. The assertion compares only
    // the counts, so two swapped names would still compile.
    constexpr const char* names[] = {TypeNames::None,  TypeNames::Int32,  TypeNames::Int64,  TypeNames::Bool,
                                     TypeNames::Float, TypeNames::Double, TypeNames::String, TypeNames::Complex};
    static_assert(std::size(names) == std::variant_size_v<decltype(m_value)>);
    return names[m_value.index()];
}

bool Variable::operator==(const Variable& other) const
{
    // Past this point both sides hold the same kind, so the getters on `other` cannot throw. An
    // int32 1 and an int64 1 already differ here.
    if (m_value.index() != other.m_value.index() || isNotANumber())
        return false;
    if (isDouble())
        return isClose(getDouble(), other.getDouble(), 1e-12);
    if (isComplex())
        return isClose(getComplex(), other.getComplex(), 1e-12);
    if (isFloat())
        return isClose(getFloat(), other.getFloat(), 1e-6f);
    if (isConstCharPtr())
        return std::strcmp(getConstCharPtr(), other.getConstCharPtr()) == 0;
    return m_value == other.m_value;
}

bool Variable::operator<(const Variable& other) const
{
    return visit([&]<typename T>(const T& value) {
        // Complex numbers have no order and drop out at compile time. std::monostate does pass,
        // but one is not less than another.
        if constexpr (std::totally_ordered<T>) {
            if (const T* otherValue = std::get_if<T>(&other.m_value))
                return value < *otherValue;
        }
        return false;
    });
}

Variable Variable::operator+(const Variable& other) const
{
    return calculate<std::plus<>>(*this, other);
}

Variable Variable::operator-(const Variable& other) const
{
    return calculate<std::minus<>>(*this, other);
}

Variable Variable::operator*(const Variable& other) const
{
    return calculate<std::multiplies<>>(*this, other);
}

Variable Variable::operator/(const Variable& other) const
{
    return calculate<std::divides<>>(*this, other);
}

} // namespace bv
