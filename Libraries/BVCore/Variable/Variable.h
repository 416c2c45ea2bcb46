#pragma once

#include "BVCore/Math/ComplexNumber.h"
#include "BVCore/Variable/TypeNames.h"

#include <concepts>
#include <limits>
#include <variant>

namespace bv {

/// One scalar of one kind: none, int32, int64, bool, float, double, string or complex.
class BV_CORE_EXPORT Variable {
public:
    /// None: no value, which like NaN equals nothing.
    Variable() = default;

    /// An integer becomes int32 if its type fits into that, and int64 otherwise.
    template <std::integral Integer>
    Variable(Integer value)
    {
        if constexpr (std::same_as<Integer, bool>)
            m_value.emplace<bool>(value);
        else if constexpr (std::numeric_limits<Integer>::digits < 32)
            m_value.emplace<int32_t>(value);
        else
            m_value.emplace<int64_t>(static_cast<int64_t>(value));
    }

    Variable(float value) : m_value(value) {}
    Variable(double value) : m_value(value) {}
    Variable(const char* text) : m_value(std::string(text)) {}
    Variable(std::string text) : m_value(std::move(text)) {}
    Variable(std::complex<double> value) : m_value(value) {}

    /// Takes the value and its kind.
    void setValue(Variable value) { *this = std::move(value); }
    void setValue(const ComplexNumberDefinition& number);

    /// True for the kind none only, not for a floating-point NaN.
    bool isNotANumber() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInt32() const { return std::holds_alternative<int32_t>(m_value); }
    bool isInt64() const { return std::holds_alternative<int64_t>(m_value); }
    bool isBool() const { return std::holds_alternative<bool>(m_value); }
    bool isFloat() const { return std::holds_alternative<float>(m_value); }
    bool isDouble() const { return std::holds_alternative<double>(m_value); }
    bool isConstCharPtr() const { return std::holds_alternative<std::string>(m_value); }
    bool isComplex() const { return std::holds_alternative<std::complex<double>>(m_value); }
    bool isNumeric() const { return isInt32() || isInt64() || isFloat() || isDouble() || isComplex(); }

    /// Getters never convert: for another kind they throw std::bad_variant_access.
    int32_t getInt32() const { return get<int32_t>(); }
    int64_t getInt64() const { return get<int64_t>(); }
    bool getBool() const { return get<bool>(); }
    float getFloat() const { return get<float>(); }
    double getDouble() const { return get<double>(); }
    const std::string& getString() const { return get<std::string>(); }
    const char* getConstCharPtr() const { return getString().c_str(); }
    std::complex<double> getComplex() const { return get<std::complex<double>>(); }

    /// Convert between the numeric kinds. Fractions are truncated, and `toInt32` keeps the low bits of an int64.
    /// They throw std::runtime_error for other kinds, and for a real number that the integer cannot hold.
    int32_t toInt32() const;
    int64_t toInt64() const;
    float toFloat() const;
    double toDouble() const;
    std::complex<double> toComplex() const;

    /// One of TypeNames.
    std::string getTypeName() const;

    /// Calls the visitor with the held value, or with std::monostate for none.
    template <typename Visitor>
    decltype(auto) visit(Visitor&& visitor) const
    {
        return std::visit(std::forward<Visitor>(visitor), m_value);
    }

    /// Values of different kinds are never equal. Doubles and complex numbers are equal within 1e-12 and floats
    /// within 1e-6, absolutely near zero and relatively elsewhere.
    bool operator==(const Variable& other) const;

    /// Exact. None, complex numbers and values of different kinds are unordered, so this cannot sort mixed kinds.
    bool operator<(const Variable& other) const;
    bool operator>(const Variable& other) const { return other < *this; }
    bool operator<=(const Variable& other) const { return *this < other || *this == other; }
    bool operator>=(const Variable& other) const { return other <= *this; }

    /// The result has the wider kind of the two: int32, int64, float, double, complex. Integers wrap around. An operand
    /// that is no number, and an integer division by zero, throw std::runtime_error.
    Variable operator+(const Variable& other) const;
    Variable operator-(const Variable& other) const;
    Variable operator*(const Variable& other) const;
    Variable operator/(const Variable& other) const;

private:
    [[noreturn]] static void throwBadAccess();

    template <typename T>
    const T& get() const
    {
        const T* value = std::get_if<T>(&m_value);
        if (!value)
            throwBadAccess();
        return *value;
    }

    std::variant<std::monostate, int32_t, int64_t, bool, float, double, std::string, std::complex<double>> m_value;
};

} // namespace bv
