/*
 * Holds what is needed to show one curve, in addition to the name, ID and version that the base
 * class keeps for the entity. The settings fall into naming, the line, the point symbols and the
 * source of the data. Setters store what they are given and do not adjust related settings, so
 * callers change those that belong together themselves. The finer setters for the line and the
 * outline pass on to the pen in question and change one aspect of it.
 */
#pragma once

#include "BVCore/DataLake/DataLakeAccessCfg.h"
#include "BVCore/DataLake/DataLakeQueryCfg.h"
#include "BVCore/Types/BasicEntityInformation.h"
#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/Painters/Painter2DContainer.h"

#include <limits>
#include <list>

namespace bv {

/// One curve of a 1D plot: the entity that it shows, how it is drawn and named, and where its data come from.
class BV_GUI_EXPORT Plot1DCurveCfg : public BasicEntityInformation {
public:
    // JSON holds the text of a symbol and not its number. A new enumerator also needs an entry in
    // the table of texts in the .cpp file, from which both conversions and the list of choices are
    // made.
    enum class Symbol {
        None,
        Circle,
        Square,
        Diamond,
        TriangleUp,
        TriangleDown,
        TriangleLeft,
        TriangleRight,
        Cross,
        XCross,
        HorizontalLine,
        VerticalLine,
        Star6,
        Star8,
        Hexagon,
    };

    /// What the displayed name is made of. `Custom` is the title.
    enum class CurveNamingBehavior { Custom, Name, NameSeries, NameSeriesQuantity, NameQuantity };

    // Marks that no matrix element is chosen. It is the largest 32-bit value, 4294967295, which
    // leaves 0 free as an ordinary index.
    static constexpr uint32_t noMatrixIndex = std::numeric_limits<uint32_t>::max();

    static std::string toString(Symbol symbol);
    // Expects a text as toString gives it, not the enumerator's name: "Cross (+)" stands for Cross
    // and "X Cross (X)" for XCross.
    static Symbol stringToSymbol(std::string_view text);
    static std::list<std::string> getAllSymbolStrings();
    static std::string toString(CurveNamingBehavior behavior);
    static CurveNamingBehavior stringToCurveNamingBehavior(std::string_view text);
    static std::list<std::string> getAllCurveNamingBehaviorStrings();

    // Delegates so that a curve made without arguments, as before reading JSON, also gets the
    // round pens and the fill painter.
    Plot1DCurveCfg() : Plot1DCurveCfg(0, 0, {}) {}
    // The ID and the version have the same type, so swapping them compiles without a word. The
    // name comes last here but first in the base class.
    Plot1DCurveCfg(UID id, UID version, std::string name);

    /// Replaces the entity's name, ID and version, and keeps the rest.
    Plot1DCurveCfg& operator=(const BasicEntityInformation& entity);

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    UID getNavigationId() const { return m_navigationId; }
    void setNavigationId(UID id) { m_navigationId = id; }
    const std::string& getTitle() const { return m_title; }
    // Does not switch the naming. A new curve uses `Name`, so the title becomes the displayed name
    // only when the behaviour is set to `Custom` as well.
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }
    CurveNamingBehavior getNamingBehavior() const { return m_namingBehavior; }
    void setNamingBehavior(CurveNamingBehavior behavior) { m_namingBehavior = behavior; }
    bool getDisplayDependencyDifference() const { return m_displayDependencyDifference; }
    void setDisplayDependencyDifference(bool display) { m_displayDependencyDifference = display; }
    bool getVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool getDimmed() const { return m_dimmed; }
    void setDimmed(bool dimmed) { m_dimmed = dimmed; }

    const PenFCfg& getLinePen() const { return m_linePen; }
    // Replaces the entire pen, including the round cap and join from the constructor. The setters
    // below keep the rest of the pen.
    void setLinePen(const PenFCfg& pen) { m_linePen = pen; }
    void setLinePenColor(const Color& color) { m_linePen.setColor(color); }
    void setLinePenColor(ColorStyleValueEntry color) { m_linePen.setColor(color); }
    // Takes over the painter; the caller's pointer is null afterwards.
    void setLinePenPainter(std::unique_ptr<Painter2D> painter) { m_linePen.setPainter(std::move(painter)); }
    void setLinePenStyle(LineStyle style) { m_linePen.setStyle(style); }
    void setLinePenWidth(double width) { m_linePen.setWidth(width); }

    Symbol getPointSymbol() const { return m_pointSymbol; }
    void setPointSymbol(Symbol symbol) { m_pointSymbol = symbol; }
    int getPointSize() const { return m_pointSize; }
    void setPointSize(int size) { m_pointSize = size; }
    bool getPointColorFromCurve() const { return m_pointColorFromCurve; }
    // Leaves the outline pen and the fill as they are, so their own colours are still there when
    // the flag is switched off again.
    void setPointColorFromCurve(bool fromCurve) { m_pointColorFromCurve = fromCurve; }

    /// Every how many points a symbol is drawn.
    int getPointInterval() const { return m_pointInterval; }
    // With 1, the default, each point gets a symbol; with 3, one in three does. The value is
    // stored unchecked, and only 1 or more has a meaning.
    void setPointInterval(int interval) { m_pointInterval = interval; }

    const PenFCfg& getPointOutlinePen() const { return m_pointOutlinePen; }
    void setPointOutlinePen(const PenFCfg& pen) { m_pointOutlinePen = pen; }
    void setPointOutlinePenColor(const Color& color) { m_pointOutlinePen.setColor(color); }
    void setPointOutlinePenColor(ColorStyleValueEntry color) { m_pointOutlinePen.setColor(color); }
    void setPointOutlinePenPainter(std::unique_ptr<Painter2D> painter)
    {
        m_pointOutlinePen.setPainter(std::move(painter));
    }
    void setPointOutlinePenStyle(LineStyle style) { m_pointOutlinePen.setStyle(style); }
    void setPointOutlinePenWidth(double width) { m_pointOutlinePen.setWidth(width); }

    // The painter still belongs to the curve. Do not delete it, and fetch it again after any call
    // that sets the fill.
    const Painter2D* getPointFillPainter() const { return m_pointFill.getPainter(); }
    void setPointFillPainter(std::unique_ptr<Painter2D> painter) { m_pointFill.setPainter(std::move(painter)); }
    void setPointFillColor(const Color& color);
    void setPointFillColor(ColorStyleValueEntry color);

    const DataLakeAccessCfg& getDataAccessConfig() const { return m_dataAccess; }
    void setDataAccessConfig(DataLakeAccessCfg config) { m_dataAccess = std::move(config); }

    /// The element that the curve shows when its quantity is a matrix.
    uint32_t getMatrixIndex() const { return m_matrixIndex; }
    // Does not touch the label, so set a matching one with setMatrixIndexLabel. Pass noMatrixIndex
    // to choose no element.
    void setMatrixIndex(uint32_t index) { m_matrixIndex = index; }

    /// The label and the query are kept in memory only: JSON neither carries nor changes them.
    const std::string& getMatrixIndexLabel() const { return m_matrixIndexLabel; }
    void setMatrixIndexLabel(std::string label) { m_matrixIndexLabel = std::move(label); }
    const DataLakeQueryCfg& getQueryCfg() const { return m_query; }
    void setQueryCfg(DataLakeQueryCfg query) { m_query = std::move(query); }

private:
    // The table takes pointers to the private members below.
    friend struct json::FieldTable<Plot1DCurveCfg>;

    UID m_navigationId = 0;
    std::string m_title;
    std::string m_toolTip;
    CurveNamingBehavior m_namingBehavior = CurveNamingBehavior::Name;
    bool m_displayDependencyDifference = true;
    bool m_visible = true;
    bool m_dimmed = false;
    PenFCfg m_linePen;

    Symbol m_pointSymbol = Symbol::None;
    int m_pointSize = 5;
    int m_pointInterval = 1;
    bool m_pointColorFromCurve = false;
    // Must stay declared before m_pointFill. Members are initialised in the order of their
    // declaration, and the constructor takes the fill's painter from this pen.
    PenFCfg m_pointOutlinePen;
    Painter2DContainer m_pointFill;

    DataLakeAccessCfg m_dataAccess;
    DataLakeQueryCfg m_query;
    uint32_t m_matrixIndex = noMatrixIndex;
    std::string m_matrixIndexLabel;
};

} // namespace bv
