#pragma once

#include "BVCore/Geometry/Size2D.h"
#include "BVGui/Drawing/PenCfg.h"

namespace bv {

/// The symbol at one end of a line.
class BV_GUI_EXPORT GraphicsDecorationCfg : public Serializable {
public:
    /// Stored by number.
    enum class Symbol {
        NoSymbol,
        Triangle,
        FilledTriangle,
        Arrow,
        VArrow,
        Circle,
        FilledCircle,
        Square,
        FilledSquare,
        Diamond,
        FilledDiamond,
        Cross
    };

    /// Both conversions log what they do not know and fall back to `NoSymbol`.
    static std::string symbolToString(Symbol symbol);
    static Symbol stringToSymbol(std::string_view text);

    explicit GraphicsDecorationCfg(Symbol symbol = Symbol::NoSymbol, bool reverse = false);
    explicit GraphicsDecorationCfg(const ConstJsonObject& object) { GraphicsDecorationCfg::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    Symbol getSymbol() const { return m_symbol; }
    void setSymbol(Symbol symbol) { m_symbol = symbol; }

    /// Whether the symbol is turned by a half turn.
    bool getReverse() const { return m_reverse; }
    void setReverse(bool reverse) { m_reverse = reverse; }

    const Size2DD& getSize() const { return m_size; }
    void setSize(const Size2DD& size) { m_size = size; }
    void setSize(double width, double height) { m_size = {width, height}; }
    const PenFCfg& getOutlinePen() const { return m_outlinePen; }
    void setOutlinePen(PenFCfg pen) { m_outlinePen = std::move(pen); }

    /// For the arrow and the filled symbols. Null means no fill.
    const Painter2D* getFillPainter() const { return m_fillPainter.get(); }
    void setFillPainter(std::unique_ptr<Painter2D> painter) { m_fillPainter = std::move(painter); }

private:
    friend struct json::FieldTable<GraphicsDecorationCfg>;

    Symbol m_symbol = Symbol::NoSymbol;
    bool m_reverse = false;
    Size2DD m_size{5.0, 5.0};
    PenFCfg m_outlinePen{1.0, ColorStyleValueEntry::GraphicsItemBorderColor};
    ClonePtr<Painter2D> m_fillPainter;
};

} // namespace bv
