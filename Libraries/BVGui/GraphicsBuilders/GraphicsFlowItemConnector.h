#pragma once

#include "BVGui/GraphicsLayouts/GraphicsGridLayoutItemCfg.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Text/Font.h"

namespace bv {

/// An input or output of a flow block. Connections refer to it by its name; the text is shown beside it.
class BV_GUI_EXPORT GraphicsFlowItemConnector {
public:
    enum ConnectorFigure : int {
        Square,
        TriangleRight,
        TriangleLeft,
        TriangleUp,
        TriangleDown,
        KiteRight,
        KiteLeft,
        KiteUp,
        KiteDown,
        IceConeRight,
        IceConeLeft,
        IceConeUp,
        IceConeDown,
        Circle
    };

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }
    ConnectorFigure getFigure() const { return m_figure; }
    void setFigure(ConnectorFigure figure) { m_figure = figure; }
    const Font& getFont() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }

    /// Only kept: the text that is built follows the colour style.
    const Color& getTextColor() const { return m_textColor; }
    void setTextColor(const Color& color) { m_textColor = color; }

    /// The fill and the outline of the figure. Without a painter they follow the colour style.
    const Painter2D* getCustomPrimaryPainter() const { return m_primaryPainter.get(); }
    void setCustomPrimaryPainter(std::unique_ptr<Painter2D> painter) { m_primaryPainter = std::move(painter); }
    const Painter2D* getCustomSecondaryPainter() const { return m_secondaryPainter.get(); }
    void setCustomSecondaryPainter(std::unique_ptr<Painter2D> painter) { m_secondaryPainter = std::move(painter); }

    /// Fills a row of a grid of two columns, with the figure on the block's edge. Throws std::runtime_error for an
    /// unknown figure.
    void addToGrid(int row, GraphicsGridLayoutItemCfg& grid, bool isLeft) const;

private:
    std::unique_ptr<GraphicsItemCfg> createConnectorItem() const;

    std::string m_name;
    std::string m_text;
    std::string m_toolTip;
    ConnectorFigure m_figure = Square;
    Color m_textColor;
    Font m_font;
    ClonePtr<Painter2D> m_primaryPainter;
    ClonePtr<Painter2D> m_secondaryPainter;
};

} // namespace bv
