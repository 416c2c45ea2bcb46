#pragma once

#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVGui/Painters/FillPainter2D.h"
#include "BVGui/Text/Font.h"
#include "BVGui/Types/ImageFileFormat.h"

#include <vector>

namespace bv {

/// Builds the item tree of a block of a project diagram: a shape with an image between two texts, and on each edge a
/// connector and an expander for the subtree that hangs off it. Edges are named by their Alignment.
class BV_GUI_EXPORT GraphicsHierarchicalItemBuilder {
public:
    enum class BackgroundShape { None, Rectangle, Ellipse };
    enum class ExpanderState { None, Expanded, Collapsed };

    /// Both conversions log what they do not know and fall back to `Rectangle`.
    static std::string backgroundShapeToString(BackgroundShape shape);
    static BackgroundShape stringToBackgroundShape(std::string_view text);
    static std::list<std::string> getBackgroundShapeSelectionValues();

    /// Both conversions log what they do not know and fall back to `None`.
    static std::string expanderStateToString(ExpanderState state);
    static ExpanderState stringToExpanderState(std::string_view text);

    /// These names are the same in every block.
    static std::string createConnectorItemName(Alignment edge);
    static std::string createExpanderItemName(Alignment edge);

    /// The name of another item is logged and gives `Center`. Throws for an expander of an unknown alignment.
    static Alignment expanderAlignmentFromItemName(const std::string& name);
    static std::string connectorNameFromExpanderName(const std::string& name);

    virtual ~GraphicsHierarchicalItemBuilder() = default;

    std::unique_ptr<GraphicsItemCfg> createGraphicsItem() const;

    /// Names the root, and is the prefix of the names of the layouts, the texts and the image.
    void setEntityName(std::string name) { m_entityName = std::move(name); }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }

    /// Of the content, without the expanders.
    void setMinimumSize(const Size2DD& size) { m_minimumSize = size; }
    void setMaximumSize(const Size2DD& size) { m_maximumSize = size; }
    void setFixedSize(const Size2DD& size) { m_minimumSize = m_maximumSize = size; }

    void setBackgroundShape(BackgroundShape shape) { m_shape = shape; }

    /// Without a painter, the background follows the colour style.
    void setBackgroundPainter(std::unique_ptr<Painter2D> painter) { m_background = std::move(painter); }
    void setBackgroundColor(const Color& color) { m_background = std::make_unique<FillPainter2D>(color); }
    void setBackgroundColor(int red, int green, int blue, int alpha = 255)
    {
        setBackgroundColor(Color(red, green, blue, alpha));
    }

    void setOutline(PenFCfg pen) { m_outline = std::move(pen); }
    void setOutlinePainter(std::unique_ptr<Painter2D> painter) { m_outline.setPainter(std::move(painter)); }
    void setOutlineColor(const Color& color) { m_outline.setColor(color); }
    void setOutlineColor(int red, int green, int blue, int alpha = 255)
    {
        setOutlineColor(Color(red, green, blue, alpha));
    }
    void setOutlineWidth(double width) { m_outline.setWidth(width); }

    /// The width runs along the edge, the height across it.
    void setConnectorWidth(double width) { m_connectorSize.setWidth(width); }
    void setConnectorHeight(double height) { m_connectorSize.setHeight(height); }
    void setConnectorSize(double width, double height) { m_connectorSize = {width, height}; }

    void setTopExpanderState(ExpanderState state) { m_topExpander = state; }
    void setBottomExpanderState(ExpanderState state) { m_bottomExpander = state; }
    void setLeftExpanderState(ExpanderState state) { m_leftExpander = state; }
    void setRightExpanderState(ExpanderState state) { m_rightExpander = state; }

    /// An empty text is left out.
    void setTopText(std::string text) { m_topText.text = std::move(text); }
    void setTopTextFont(Font font) { m_topText.font = std::move(font); }
    void setTopTextMargins(const MarginsD& margins) { m_topText.margins = margins; }
    void setTopTextAlignment(Alignment alignment) { m_topText.alignment = alignment; }
    void setTopTextPen(PenFCfg pen) { m_topText.pen = std::move(pen); }
    void setTopTextColor(const Color& color) { m_topText.pen.setColor(color); }
    void setTopTextPainter(std::unique_ptr<Painter2D> painter) { m_topText.pen.setPainter(std::move(painter)); }

    void setBottomText(std::string text) { m_bottomText.text = std::move(text); }
    void setBottomTextFont(Font font) { m_bottomText.font = std::move(font); }
    void setBottomTextMargins(const MarginsD& margins) { m_bottomText.margins = margins; }
    void setBottomTextAlignment(Alignment alignment) { m_bottomText.alignment = alignment; }
    void setBottomTextPen(PenFCfg pen) { m_bottomText.pen = std::move(pen); }
    void setBottomTextColor(const Color& color) { m_bottomText.pen.setColor(color); }
    void setBottomTextPainter(std::unique_ptr<Painter2D> painter) { m_bottomText.pen.setPainter(std::move(painter)); }

    /// An image with neither a path nor data is left out.
    void setCenterImagePath(std::string path) { m_image.path = std::move(path); }
    void setCenterImageData(std::vector<char> data, ImageFileFormat format);
    void setCenterImageMargins(const MarginsD& margins) { m_image.margins = margins; }
    void setCenterImageAlignment(Alignment alignment) { m_image.alignment = alignment; }
    void setCenterImageMaintainAspectRatio(bool maintain) { m_image.maintainAspectRatio = maintain; }

private:
    struct Edge;

    struct TextInfo {
        std::string text;
        Font font;
        MarginsD margins{5.0};
        PenFCfg pen{1.0, ColorStyleValueEntry::GraphicsItemForeground};
        Alignment alignment = Alignment::Center;
    };

    struct ImageInfo {
        std::string path;
        std::vector<char> data;
        ImageFileFormat format = ImageFileFormat::PNG;
        MarginsD margins{10.0};
        Alignment alignment = Alignment::Center;
        bool maintainAspectRatio = true;
    };

    static std::unique_ptr<GraphicsItemCfg> createExpanderItem(const Edge& edge);

    std::unique_ptr<GraphicsItemCfg> createConnectorItem(const Edge& edge) const;

    /// Null for no shape.
    std::unique_ptr<GraphicsItemCfg> createShapeItem() const;

    std::unique_ptr<GraphicsItemCfg> createContent() const;
    std::unique_ptr<GraphicsItemCfg> createText(const TextInfo& info, const char* suffix) const;
    std::unique_ptr<GraphicsItemCfg> createImage() const;

    std::string m_entityName;
    std::string m_toolTip;
    Size2DD m_minimumSize{10, 10};
    Size2DD m_maximumSize{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    TextInfo m_topText;
    ImageInfo m_image;
    TextInfo m_bottomText;
    BackgroundShape m_shape = BackgroundShape::Rectangle;
    ClonePtr<Painter2D> m_background;
    PenFCfg m_outline{1.0, ColorStyleValueEntry::GraphicsItemBorderColor};
    Size2DD m_connectorSize{7, 5};
    ExpanderState m_topExpander = ExpanderState::Expanded;
    ExpanderState m_bottomExpander = ExpanderState::Expanded;
    ExpanderState m_leftExpander = ExpanderState::Expanded;
    ExpanderState m_rightExpander = ExpanderState::Expanded;
};

} // namespace bv
