/*
 * Keeps a rectangle as two corner points and derives its width, height and size from them on each
 * call. Edge and corner setters write one corner, size setters place the bottom-right corner
 * relative to the top-left one, and moves shift both by one offset. No setter checks the order of
 * the corners, so extents can become negative; isValid tells.
 */
#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVCore/Geometry/Size2D.h"

namespace bv {

// Declared ahead because toRect, toRectD and toRectF name the aliases inside the class itself.
template <typename T>
class BasicRect;

using Rect = BasicRect<int32_t>;
using RectD = BasicRect<double>;
using RectF = BasicRect<float>;

/// A rectangle given by two corners, which are never reordered. The bottom-right corner lies at top-left plus size.
template <typename T>
class BV_CORE_EXPORT BasicRect : public Serializable {
public:
    using Point = BasicPoint2D<T>;
    using Size = BasicSize2D<T>;

    BasicRect() = default;
    BasicRect(const Point& topLeft, const Point& bottomRight) : m_topLeft(topLeft), m_bottomRight(bottomRight) {}
    // setSize adds to the top-left corner, which the initialiser list has already set: (2, 3) with
    // size 10 by 5 gives bottom-right (12, 8).
    BasicRect(const Point& topLeft, const Size& size) : m_topLeft(topLeft) { setSize(size); }
    explicit BasicRect(const ConstJsonObject& object) { BasicRect::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    T getLeft() const { return m_topLeft.getX(); }
    T getTop() const { return m_topLeft.getY(); }
    T getRight() const { return m_bottomRight.getX(); }
    T getBottom() const { return m_bottomRight.getY(); }
    const Point& getTopLeft() const { return m_topLeft; }
    const Point& getBottomRight() const { return m_bottomRight; }
    // A plain difference: edges 2 and 12 give 10, not 11. It is negative when the right edge lies
    // before the left one.
    T getWidth() const { return getRight() - getLeft(); }
    T getHeight() const { return getBottom() - getTop(); }
    Size getSize() const { return {getWidth(), getHeight()}; }

    /// The opposite edge or corner stays, so the size changes.
    void setLeft(T left) { m_topLeft.setX(left); }
    void setTop(T top) { m_topLeft.setY(top); }
    void setRight(T right) { m_bottomRight.setX(right); }
    void setBottom(T bottom) { m_bottomRight.setY(bottom); }
    void setTopLeft(const Point& corner) { m_topLeft = corner; }
    void setBottomRight(const Point& corner) { m_bottomRight = corner; }

    /// The top-left corner stays.
    void setWidth(T width) { setRight(getLeft() + width); }
    void setHeight(T height) { setBottom(getTop() + height); }
    void setSize(const Size& size) { m_bottomRight = m_topLeft + Point(size.getWidth(), size.getHeight()); }

    // Both new corners are computed before the assignment, so the offset may refer to one of this
    // rectangle's own corners.
    void moveBy(const Point& offset) { *this = {m_topLeft + offset, m_bottomRight + offset}; }
    void moveBy(T dx, T dy) { moveBy(Point(dx, dy)); }
    // From (2, 3) to (10, 10) the offset is (8, 7), which takes a bottom-right corner of (12, 8)
    // to (20, 15).
    void moveTo(const Point& topLeft) { moveBy(topLeft - m_topLeft); }
    void moveTo(T x, T y) { moveTo(Point(x, y)); }

    // Equal edges pass, so zero width or height is valid. A NaN edge fails every comparison and
    // makes the rectangle invalid.
    bool isValid() const { return getRight() >= getLeft() && getBottom() >= getTop(); }
    bool isAllZero() const { return *this == BasicRect(); }

    bool operator==(const BasicRect& other) const
    {
        return m_topLeft == other.m_topLeft && m_bottomRight == other.m_bottomRight;
    }

    /// The common part, or the all-zero rectangle where the two do not even touch.
    BasicRect intersectsWith(const BasicRect& other) const
    {
        const BasicRect common(m_topLeft.maxPoint(other.m_topLeft), m_bottomRight.minPoint(other.m_bottomRight));
        // Rectangles that share just an edge give a valid result of zero width or height. For (0,
        // 0)-(1, 1) and (5, 5)-(6, 6) the corners come out as (5, 5) and (1, 1), which is invalid,
        // so the all-zero rectangle is returned.
        return common.isValid() ? common : BasicRect();
    }

    /// The bounding rectangle of both. An all-zero rectangle counts as the point (0, 0).
    BasicRect unionWith(const BasicRect& other) const
    {
        // Joining an all-zero rectangle with (5, 5)-(8, 8) gives (0, 0)-(8, 8), so a union
        // gathered from a default rectangle takes in the origin.
        return {m_topLeft.minPoint(other.m_topLeft), m_bottomRight.maxPoint(other.m_bottomRight)};
    }

    Rect toRect() const { return {m_topLeft.toPoint2D(), m_bottomRight.toPoint2D()}; }
    RectD toRectD() const { return {m_topLeft.toPoint2DD(), m_bottomRight.toPoint2DD()}; }
    RectF toRectF() const { return {m_topLeft.toPoint2DF(), m_bottomRight.toPoint2DF()}; }

private:
    friend struct json::FieldTable<BasicRect>;

    Point m_topLeft;
    Point m_bottomRight;
};

extern template class BasicRect<int32_t>;
extern template class BasicRect<double>;
extern template class BasicRect<float>;

} // namespace bv
