#pragma once

#include "BVGui/GraphicsBuilders/GraphicsFlowItemBuilder.h"
#include "BVGuiAPI/Export.h"

namespace bv {

/// Describes a block of a flow diagram in the system's own look: white text on a grey title bar.
class BV_GUI_API_EXPORT GraphicsFlowItem {
public:
    /// The side and the figure of a connector.
    enum FlowConnectorType : int32_t { LeftTriangle, LeftKite, LeftCircle, RightTriangle, RightKite, RightCircle };

    explicit GraphicsFlowItem(std::string name = {}, std::string title = {});
    virtual ~GraphicsFlowItem() = default;

    std::unique_ptr<GraphicsItemCfg> createGraphicsItem() const { return m_builder.createGraphicsItem(); }

    /// Connections refer to the connector by its name, which the second form also shows as its text. Each side runs
    /// from top to bottom.
    void addConnector(const std::string& name, const std::string& text, FlowConnectorType type,
                      const std::string& toolTip = {});
    void addConnector(const std::string& name, FlowConnectorType type, const std::string& toolTip = {})
    {
        addConnector(name, name, type, toolTip);
    }

    const std::string& name() const { return m_builder.getName(); }
    void setName(std::string name) { m_builder.setName(std::move(name)); }
    const std::string& title() const { return m_builder.getTitle(); }
    void setTitle(std::string title) { m_builder.setTitle(std::move(title)); }
    void setToolTip(std::string toolTip) { m_builder.setToolTip(std::move(toolTip)); }

    /// Of the title bar, not of its text.
    void setTitleColor(const Color& color) { m_builder.setTitleBackgroundGradientColor(color); }

    void setBackgroundImagePath(std::string path) { m_builder.setBackgroundImagePath(std::move(path)); }
    void setLeftTitleCornerImagePath(std::string path) { m_builder.setLeftTitleCornerImagePath(std::move(path)); }
    void setRightTitleCornerImagePath(std::string path) { m_builder.setRightTitleCornerImagePath(std::move(path)); }

private:
    GraphicsFlowItemBuilder m_builder;
};

} // namespace bv
