#pragma once

#include "BVCore/Geometry/Point2D.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVSystem/Types/Flags.h"

#include <list>

namespace bv {

/// The background grid of a graphics editor, and how points snap to it.
class BV_GUI_EXPORT Grid : public Serializable {
public:
    enum GridFlag : uint64_t {
        NoGridFlags = 0,
        ShowNormalLines = 0x01,
        ShowWideLines = 0x02,
        ShowCenterCross = 0x04, ///< The two axes through the origin.
        AutoScaleGrid = 0x10,   ///< The step grows tenfold whenever the view would show too many lines.
    };
    friend BV_FLAG_OPERATORS(GridFlag)
    using GridFlags = Flags<GridFlag>;

    enum GridSnapMode : int { NoGridSnap, SnapTopLeft, SnapCenter };

    static std::string toString(GridFlag flag);
    static GridFlag stringToGridFlag(std::string_view text);
    static std::list<std::string> toStringList(GridFlags flags);
    static GridFlags stringListToGridFlags(const std::list<std::string>& texts);
    static std::string toString(GridSnapMode mode);
    static GridSnapMode stringToGridSnapMode(std::string_view text);

    /// Rounds each coordinate to an integer and then moves it towards zero, onto a multiple of the step. An axis whose
    /// step is not positive is left alone.
    static Point2D snapToGrid(const Point2D& point, const Point2D& step);
    static Point2DD snapToGrid(const Point2DD& point, const Point2D& step);
    static Point2DF snapToGrid(const Point2DF& point, const Point2D& step);

    Grid() = default;
    Grid(const Point2D& step, const Point2D& wideLineCounter, PenFCfg lineStyle, GridFlags flags,
         GridSnapMode snapMode);
    Grid(int step, int wideLineCounter, PenFCfg lineStyle, GridFlags flags, GridSnapMode snapMode);
    Grid(double lineWidth, GridFlags flags, GridSnapMode snapMode);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    GridFlags getGridFlags() const { return m_flags; }
    void setGridFlags(GridFlags flags) { m_flags = flags; }
    void setGridFlag(GridFlag flag, bool active = true) { m_flags.set(flag, active); }

    const Point2D& getGridStep() const { return m_step; }
    void setGridStep(const Point2D& step) { m_step = step; }
    void setGridStep(int step) { m_step = {step, step}; }

    /// Every how many steps a wide line is drawn.
    const Point2D& getWideGridLineCounter() const { return m_wideLineCounter; }
    void setWideGridLineCounter(const Point2D& counter) { m_wideLineCounter = counter; }
    void setWideGridLineCounter(int counter) { m_wideLineCounter = {counter, counter}; }

    GridSnapMode getGridSnapMode() const { return m_snapMode; }
    void setGridSnapMode(GridSnapMode mode) { m_snapMode = mode; }

    const PenFCfg& getGridLineStyle() const { return m_lineStyle; }
    void setGridLineStyle(const PenFCfg& style) { m_lineStyle = style; }
    void setGridLineColor(const Color& color) { m_lineStyle.setColor(color); }
    void setGridLineColor(int red, int green, int blue, int alpha = 255)
    {
        setGridLineColor({red, green, blue, alpha});
    }

    /// Whether there is anything to draw.
    bool isGridLinesValid() const { return m_flags.hasAny(ShowNormalLines | ShowWideLines | ShowCenterCross); }
    bool isGridSnapValid() const { return m_snapMode != NoGridSnap && (m_step.getX() > 0 || m_step.getY() > 0); }

    template <typename T>
    BasicPoint2D<T> snapToGrid(const BasicPoint2D<T>& point) const
    {
        return m_snapMode == NoGridSnap ? point : snapToGrid(point, m_step);
    }

private:
    friend struct json::FieldTable<Grid>;

    GridFlags m_flags;
    Point2D m_step{10, 10};
    Point2D m_wideLineCounter{10, 10};
    GridSnapMode m_snapMode = NoGridSnap;
    PenFCfg m_lineStyle;
};

} // namespace bv
