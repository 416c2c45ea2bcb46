/*
 * Describes one pin as plain values: its name, its label with font and tool tip, and the side of
 * the body it belongs to. The circuit item builder turns each such description into drawable
 * items.
 */
#pragma once

#include "BVGui/Text/Font.h"

namespace bv {

/// A pin of a circuit element. Connections refer to it by its name; the text is shown beside it.
class GraphicsCircuitConnector {
public:
    enum class ConnectorSide { Left, Right, Top, Bottom };

    // Delegates, so that a default pin gets the small label font too.
    GraphicsCircuitConnector() : GraphicsCircuitConnector({}, {}, ConnectorSide::Left) {}
    GraphicsCircuitConnector(std::string name, std::string text, ConnectorSide side)
        : m_name(std::move(name)), m_text(std::move(text)), m_side(side)
    {
        m_font.setSize(8);
    }

    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const std::string& getToolTip() const { return m_toolTip; }
    void setToolTip(std::string toolTip) { m_toolTip = std::move(toolTip); }
    ConnectorSide getSide() const { return m_side; }
    void setSide(ConnectorSide side) { m_side = side; }
    const Font& getFont() const { return m_font; }
    void setFont(Font font) { m_font = std::move(font); }

private:
    // Becomes the name of the pin's connectable item, and with suffixes that of its other parts.
    std::string m_name;
    std::string m_text;
    // Not a constructor argument, so it is empty until set.
    std::string m_toolTip;
    ConnectorSide m_side;
    Font m_font;
};

} // namespace bv
