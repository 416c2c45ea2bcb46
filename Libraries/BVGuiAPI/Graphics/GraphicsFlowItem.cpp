/*
 * Sets up a flow diagram block with its standard colours and translates each connector type into a
 * side and a figure for the builder.
 */
#include "BVGuiAPI/Graphics/GraphicsFlowItem.h"

#include "BVCore/Logging/Log.h"

namespace bv {

GraphicsFlowItem::GraphicsFlowItem(std::string name, std::string title)
{
    setName(std::move(name));
    setTitle(std::move(title));
    // This colours the bar behind the title; the white text colour goes straight to the builder.
    setTitleColor(Color(192, 192, 192));
    m_builder.setTitleForegroundColor(Color(255, 255, 255));
}

void GraphicsFlowItem::addConnector(const std::string& name, const std::string& text, FlowConnectorType type,
                                    const std::string& toolTip)
{
    // The order must match the enum, which lists the same three figures for the left and then for
    // the right: RightKite is 4, and 4 % 3 gives the kite at index 1.
    constexpr GraphicsFlowItemConnector::ConnectorFigure figures[] = {GraphicsFlowItemConnector::TriangleRight,
                                                                      GraphicsFlowItemConnector::KiteRight,
                                                                      GraphicsFlowItemConnector::Circle};

    GraphicsFlowItemConnector connector = m_builder.getDefaultConnectorStyle();
    connector.setName(name);
    connector.setText(text);
    connector.setToolTip(toolTip);

    const bool isKnown = type >= LeftTriangle && type <= RightCircle;
    if (isKnown)
        connector.setFigure(figures[type % std::size(figures)]);
    else
        BV_LOG_ERROR("Unknown flow connector type (" << static_cast<int32_t>(type) << ")");

    // An unknown type still yields a connector, on the right and with the default figure.
    if (isKnown && type <= LeftCircle)
        m_builder.addLeft(std::move(connector));
    else
        m_builder.addRight(std::move(connector));
}

} // namespace bv
