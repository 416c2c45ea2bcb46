/*
 * Keeps one independent pen for each side of a rectangle, with int or double widths. The
 * constructors either spread one pen or colour over the sides or take the sides separately, in the
 * order left, top, right, bottom. The JSON methods and the setters for all sides are compiled in
 * the source file.
 */
#pragma once

#include "BVGui/Drawing/PenCfg.h"

namespace bv {

/// The border of a rectangle, with a pen for each side.
template <typename Width>
class BV_GUI_EXPORT BasicBorder : public Serializable {
public:
    using Pen = BasicPenCfg<Width>;

    BasicBorder() = default;
    explicit BasicBorder(const Pen& pen) : BasicBorder(pen, pen, pen, pen) {}
    BasicBorder(Pen left, Pen top, Pen right, Pen bottom)
        : m_left(std::move(left)), m_top(std::move(top)), m_right(std::move(right)), m_bottom(std::move(bottom))
    {}
    // The pen takes its width first, the reverse of the argument order here.
    BasicBorder(const Color& color, Width width) : BasicBorder(Pen(width, color)) {}
    BasicBorder(const Color& color, Width left, Width top, Width right, Width bottom)
        : m_left(left, color), m_top(top, color), m_right(right, color), m_bottom(bottom, color)
    {}

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const Pen& left() const { return m_left; }
    const Pen& top() const { return m_top; }
    const Pen& right() const { return m_right; }
    const Pen& bottom() const { return m_bottom; }
    void setLeft(const Pen& pen) { m_left = pen; }
    void setTop(const Pen& pen) { m_top = pen; }
    void setRight(const Pen& pen) { m_right = pen; }
    void setBottom(const Pen& pen) { m_bottom = pen; }

    /// For all four sides.
    void setColor(const Color& color);
    void setWidth(Width width);

private:
    // The field table points at the private pens directly, so renaming one means changing the
    // table too.
    friend struct json::FieldTable<BasicBorder>;

    Pen m_left;
    Pen m_top;
    Pen m_right;
    Pen m_bottom;
};

using Border = BasicBorder<int>;
using BorderF = BasicBorder<double>;

extern template class BasicBorder<int>;
extern template class BasicBorder<double>;

} // namespace bv
