#pragma once

#include "BVGui/GraphicsBuilders/GraphicsFlowItemConnector.h"
#include "BVGui/Painters/FillPainter2D.h"

#include <optional>

namespace bv {

/// Builds the item tree of a block of a flow diagram: a rounded frame with a title bar, the inputs on the left, the
/// outputs on the right, and an optional image between them. Images without a path are left out.
class BV_GUI_EXPORT GraphicsFlowItemBuilder {
public:
    using ConnectorFigure = GraphicsFlowItemConnector::ConnectorFigure;

    enum BackgroundImageInsertMode : int {
        OnLayout, ///< Between the two columns of connectors.
        OnStack,  ///< Behind them.
    };

    GraphicsFlowItemBuilder();
    virtual ~GraphicsFlowItemBuilder() = default;

    /// Throws std::runtime_error for a connector with an unknown figure.
    std::unique_ptr<GraphicsItemCfg> createGraphicsItem() const;

    /// Names the root, and is the prefix of the names of all parts but the connectors.
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getTitle() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }

    /// With a null painter, that part of the title follows the colour style.
    void setTitleBackgroundPainter(std::unique_ptr<Painter2D> painter) { m_titleBackground = std::move(painter); }
    void setTitleBackgroundColor(const Color& color) { m_titleBackground = std::make_unique<FillPainter2D>(color); }
    void setTitleBackgroundColor(int red, int green, int blue, int alpha = 255)
    {
        setTitleBackgroundColor(Color(red, green, blue, alpha));
    }
    void setTitleBackgroundGradientColor(const Color& color);
    void setTitleForegroundPainter(std::unique_ptr<Painter2D> painter) { m_titleForeground = std::move(painter); }
    void setTitleForegroundColor(const Color& color) { m_titleForeground = std::make_unique<FillPainter2D>(color); }
    void setDefaultTitleForegroundGradient();

    void setLeftTitleCornerImagePath(std::string path) { m_leftTitleImagePath = std::move(path); }
    void setRightTitleCornerImagePath(std::string path) { m_rightTitleImagePath = std::move(path); }

    void setBackgroundImagePath(std::string path) { m_imagePath = std::move(path); }
    void setBackgroundImageAlignment(Alignment alignment) { m_imageAlignment = alignment; }
    void setBackgroundImageMargins(const MarginsD& margins) { m_imageMargins = margins; }
    void setBackgroundImageInsertMode(BackgroundImageInsertMode mode) { m_imageInsertMode = mode; }
    void setBackgroundImageMaintainAspectRatio(bool maintain) { m_imageMaintainsAspectRatio = maintain; }

    /// What the connectors that are added by name from now on start from.
    const GraphicsFlowItemConnector& getDefaultConnectorStyle() const { return m_defaultConnectorStyle; }
    void setDefaultConnectorStyle(GraphicsFlowItemConnector style) { m_defaultConnectorStyle = std::move(style); }

    /// Connectors run from top to bottom in the order in which they are added. A colour fills the figure.
    void addLeft(GraphicsFlowItemConnector connector) { m_left.push_back(std::move(connector)); }
    void addLeft(const std::string& name, const std::string& text, ConnectorFigure figure,
                 const std::optional<Color>& color = {})
    {
        addLeft(createConnector(name, text, figure, color));
    }
    void addRight(GraphicsFlowItemConnector connector) { m_right.push_back(std::move(connector)); }
    void addRight(const std::string& name, const std::string& text, ConnectorFigure figure,
                  const std::optional<Color>& color = {})
    {
        addRight(createConnector(name, text, figure, color));
    }

private:
    GraphicsFlowItemConnector createConnector(const std::string& name, const std::string& text, ConnectorFigure figure,
                                              const std::optional<Color>& color) const;

    std::unique_ptr<GraphicsItemCfg> createTitleBar() const;
    std::unique_ptr<GraphicsItemCfg> createTitleRow() const;
    std::unique_ptr<GraphicsItemCfg> createBody() const;
    std::unique_ptr<GraphicsItemCfg> createConnectorColumn(bool isLeft) const;

    /// Null without a path.
    std::unique_ptr<GraphicsItemCfg> createBackgroundImage() const;

    std::string m_name;
    std::string m_title;
    std::string m_toolTip;
    ClonePtr<Painter2D> m_titleBackground;
    ClonePtr<Painter2D> m_titleForeground;
    std::string m_leftTitleImagePath;
    std::string m_rightTitleImagePath;
    std::string m_imagePath;
    Alignment m_imageAlignment = Alignment::Center;
    MarginsD m_imageMargins{5, 2, 2, 2};
    BackgroundImageInsertMode m_imageInsertMode = OnLayout;
    bool m_imageMaintainsAspectRatio = true;
    GraphicsFlowItemConnector m_defaultConnectorStyle;
    std::vector<GraphicsFlowItemConnector> m_left;
    std::vector<GraphicsFlowItemConnector> m_right;
};

} // namespace bv
