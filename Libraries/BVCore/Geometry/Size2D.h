/*
 * Holds a width and a height that are stored as given, with no check in the constructors or
 * setters; isValid is the test for negative values.
 */
#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/Serializable.h"

#include <cstdint>

namespace bv {

/// A width and a height.
template <typename T>
class BV_CORE_EXPORT BasicSize2D : public Serializable {
public:
    BasicSize2D() = default;
    BasicSize2D(T width, T height) : m_width(width), m_height(height) {}
    explicit BasicSize2D(const ConstJsonObject& object) { BasicSize2D::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    T getWidth() const { return m_width; }
    T getHeight() const { return m_height; }
    void setWidth(T width) { m_width = width; }
    void setHeight(T height) { m_height = height; }

    bool operator==(const BasicSize2D& other) const { return m_width == other.m_width && m_height == other.m_height; }
    // Zero passes, so a default size is valid; a NaN in either value fails.
    bool isValid() const { return m_width >= 0 && m_height >= 0; }

private:
    // The table takes pointers to the private members, which needs this access.
    friend struct json::FieldTable<BasicSize2D>;

    // The braces give zero; without them a default size would hold indeterminate numbers.
    T m_width{};
    T m_height{};
};

using Size2D = BasicSize2D<int32_t>;
using Size2DD = BasicSize2D<double>;
using Size2DF = BasicSize2D<float>;

extern template class BasicSize2D<int32_t>;
extern template class BasicSize2D<double>;
extern template class BasicSize2D<float>;

} // namespace bv
