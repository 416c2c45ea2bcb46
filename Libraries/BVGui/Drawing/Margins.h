/*
 * Holds four plain distances and compares them side by side, for int, float and double. The values
 * are kept as given, with no check on sign or range. The JSON methods are compiled in the source
 * file, while the rest is inline.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Export.h"

namespace bv {

/// Four distances around a rectangle.
template <typename T>
class BV_GUI_EXPORT BasicMargins : public Serializable {
public:
    BasicMargins() = default;
    // Explicit, so that a bare number does not silently turn into margins.
    explicit BasicMargins(T all) : BasicMargins(all, all, all, all) {}
    BasicMargins(T left, T top, T right, T bottom) : m_left(left), m_top(top), m_right(right), m_bottom(bottom) {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    T left() const { return m_left; }
    T top() const { return m_top; }
    T right() const { return m_right; }
    T bottom() const { return m_bottom; }
    void setLeft(T left) { m_left = left; }
    void setTop(T top) { m_top = top; }
    void setRight(T right) { m_right = right; }
    void setBottom(T bottom) { m_bottom = bottom; }

    bool operator==(const BasicMargins& other) const
    {
        // The comparison is exact, also for float and double, so margins that hold a NaN are not
        // even equal to themselves.
        return m_left == other.m_left && m_top == other.m_top && m_right == other.m_right && m_bottom == other.m_bottom;
    }

private:
    friend struct json::FieldTable<BasicMargins>;

    // The braces give zero for each number type, so default margins take no space.
    T m_left{};
    T m_top{};
    T m_right{};
    T m_bottom{};
};

using Margins = BasicMargins<int>;
using MarginsF = BasicMargins<float>;
using MarginsD = BasicMargins<double>;

extern template class BasicMargins<int>;
extern template class BasicMargins<float>;
extern template class BasicMargins<double>;

} // namespace bv
