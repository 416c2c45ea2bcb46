/*
 * Defines a point for integer, double and float coordinates, with arithmetic, comparison,
 * conversions and a JSON form. The operations that change a point by another one compute a new
 * point and assign it, so the plain operators and minPoint and maxPoint hold all the logic.
 */
#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"

#include <algorithm>
#include <cstdint>

namespace bv {

// Declared early so that the aliases exist before the class, whose conversions return them.
template <typename T>
class BasicPoint2D;

using Point2D = BasicPoint2D<int32_t>;
using Point2DD = BasicPoint2D<double>;
using Point2DF = BasicPoint2D<float>;

/// A point of the plane, in which x grows to the right and y downwards.
template <typename T>
class BV_CORE_EXPORT BasicPoint2D : public Serializable {
public:
    BasicPoint2D() = default;
    BasicPoint2D(T x, T y) : m_x(x), m_y(y) {}
    // The qualified name fixes the call to this class, as virtual dispatch in a constructor would
    // not reach a derived one anyway.
    explicit BasicPoint2D(const ConstJsonObject& object) { BasicPoint2D::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    T getX() const { return m_x; }
    T getY() const { return m_y; }
    void setX(T x) { m_x = x; }
    void setY(T y) { m_y = y; }
    void set(T x, T y) { *this = {x, y}; }

    // Compares exactly, so floating-point results that differ by rounding are unequal.
    bool operator==(const BasicPoint2D& other) const { return m_x == other.m_x && m_y == other.m_y; }
    // Integer sums and differences must stay within int32_t, since signed overflow is undefined.
    BasicPoint2D operator+(const BasicPoint2D& other) const { return {m_x + other.m_x, m_y + other.m_y}; }
    BasicPoint2D operator-(const BasicPoint2D& other) const { return {m_x - other.m_x, m_y - other.m_y}; }
    BasicPoint2D& operator+=(const BasicPoint2D& other) { return *this = *this + other; }
    BasicPoint2D& operator-=(const BasicPoint2D& other) { return *this = *this - other; }

    // Works on each coordinate separately: (1, 5) and (3, 2) give (3, 5), which is neither of the
    // two.
    BasicPoint2D maxPoint(const BasicPoint2D& other) const
    {
        return {std::max(m_x, other.m_x), std::max(m_y, other.m_y)};
    }
    BasicPoint2D minPoint(const BasicPoint2D& other) const
    {
        return {std::min(m_x, other.m_x), std::min(m_y, other.m_y)};
    }

    /// Each moves the point to the coordinate only if that lies in the named direction, as a bounding box grows.
    BasicPoint2D& moveLeft(T x) { return *this = minPoint({x, m_y}); }
    // Passing the point's own y leaves that coordinate unchanged. From (4, 2), moveRight(7) gives
    // (7, 2) and moveRight(3) changes nothing.
    BasicPoint2D& moveRight(T x) { return *this = maxPoint({x, m_y}); }
    // As y grows downwards, the top is the smaller y.
    BasicPoint2D& moveTop(T y) { return *this = minPoint({m_x, y}); }
    BasicPoint2D& moveBottom(T y) { return *this = maxPoint({m_x, y}); }

    /// Truncates toward zero.
    Point2D toPoint2D() const { return {static_cast<int32_t>(m_x), static_cast<int32_t>(m_y)}; }
    Point2DD toPoint2DD() const { return {static_cast<double>(m_x), static_cast<double>(m_y)}; }
    // Large integers may be rounded: 16777217 becomes 16777216.
    Point2DF toPoint2DF() const { return {static_cast<float>(m_x), static_cast<float>(m_y)}; }

private:
    friend struct json::FieldTable<BasicPoint2D>;

    T m_x{};
    T m_y{};
};

// Keeps including files from instantiating these themselves; the instances come from Point2D.cpp.
extern template class BasicPoint2D<int32_t>;
extern template class BasicPoint2D<double>;
extern template class BasicPoint2D<float>;

} // namespace bv
