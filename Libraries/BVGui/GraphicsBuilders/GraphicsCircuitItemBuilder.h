#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/GraphicsBuilders/GraphicsCircuitConnector.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVGui/Painters/FillPainter2D.h"

#include <vector>

namespace bv {

/// Builds the item tree of a circuit element: a rectangular body with a title, and pins on its four sides.
class BV_GUI_EXPORT GraphicsCircuitItemBuilder {
public:
    using ConnectorSide = GraphicsCircuitConnector::ConnectorSide;

    virtual ~GraphicsCircuitItemBuilder() = default;

    std::unique_ptr<GraphicsItemCfg> createGraphicsItem() const;

    /// Names the root, and is the prefix of the names of the body's parts.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }
    const Size2DD& getMinimumSize() const { return m_minimumSize; }
    void setMinimumSize(const Size2DD& size) { m_minimumSize = size; }

    /// Truncated to a whole number in the tree.
    double getCornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }

    /// Without a painter, a part follows the colour style.
    void setBackgroundPainter(std::unique_ptr<Painter2D> painter) { m_backgroundPainter = std::move(painter); }
    void setBackgroundColor(const Color& color) { m_backgroundPainter = std::make_unique<FillPainter2D>(color); }
    void setBorderPainter(std::unique_ptr<Painter2D> painter) { m_borderPainter = std::move(painter); }
    void setBorderColor(const Color& color) { m_borderPainter = std::make_unique<FillPainter2D>(color); }
    void setTitlePainter(std::unique_ptr<Painter2D> painter) { m_titlePainter = std::move(painter); }
    void setTitleColor(const Color& color) { m_titlePainter = std::make_unique<FillPainter2D>(color); }

    /// The pins of a side run from top to bottom, or from left to right, in the order in which they are added.
    void addConnector(GraphicsCircuitConnector connector) { m_connectors.push_back(std::move(connector)); }
    void addLeft(const std::string& name, const std::string& text) { addConnector({name, text, ConnectorSide::Left}); }
    void addRight(const std::string& name, const std::string& text)
    {
        addConnector({name, text, ConnectorSide::Right});
    }
    void addTop(const std::string& name, const std::string& text) { addConnector({name, text, ConnectorSide::Top}); }
    void addBottom(const std::string& name, const std::string& text)
    {
        addConnector({name, text, ConnectorSide::Bottom});
    }

private:
    struct Side;

    static std::unique_ptr<GraphicsItemCfg> createPinItem(const GraphicsCircuitConnector& connector, const Side& side);

    std::unique_ptr<GraphicsItemCfg> createBody() const;
    std::unique_ptr<GraphicsItemCfg> createTitleRow() const;

    /// Null for a side without pins.
    std::unique_ptr<GraphicsItemCfg> createSideLayout(const Side& side) const;

    std::string m_name;
    std::string m_title;
    std::string m_toolTip;
    double m_cornerRadius = 0.0;
    Size2DD m_minimumSize{80.0, 60.0};
    ClonePtr<Painter2D> m_backgroundPainter;
    ClonePtr<Painter2D> m_borderPainter;
    ClonePtr<Painter2D> m_titlePainter;
    std::vector<GraphicsCircuitConnector> m_connectors;
};

} // namespace bv
