/*
 * Holds a text with its font and pen style, and a flag that tells a literal text from a key. The
 * colour, width and painter setters all work on the one pen style, so replacing the style discards
 * what they set before.
 */
#pragma once

#include "BVGui/Drawing/PenCfg.h"
#include "BVGui/GraphicsItems/GraphicsItemCfg.h"
#include "BVGui/Text/Font.h"

namespace bv {

/// A line of text.
class BV_GUI_EXPORT GraphicsTextItemCfg : public GraphicsItemCfg {
public:
    explicit GraphicsTextItemCfg(std::string text = {}, const Color& color = {})
        : m_text(std::move(text)), m_style(color)
    {}

    static std::string className() { return "GraphicsTextItemCfg"; }
    std::string getFactoryKey() const override { return className(); }
    // A derived class that does not override this is copied as a plain text item, without its own
    // members.
    std::unique_ptr<GraphicsItemCfg> createCopy() const override
    {
        return std::make_unique<GraphicsTextItemCfg>(*this);
    }
    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }
    const Font& getTextFont() const { return m_font; }
    void setTextFont(Font font) { m_font = std::move(font); }
    const PenFCfg& getTextStyle() const { return m_style; }
    void setTextStyle(PenFCfg pen) { m_style = std::move(pen); }
    const Painter2D* getTextPainter() const { return m_style.getPainter(); }
    // Takes the painter over; the caller's pointer is null afterwards.
    void setTextPainter(std::unique_ptr<Painter2D> painter) { m_style.setPainter(std::move(painter)); }
    void setTextColor(const Color& color) { m_style.setColor(color); }
    void setTextLineWidth(double width) { m_style.setWidth(width); }

    /// Whether the text is a key into the string map of the root item.
    bool getTextIsReference() const { return m_isReference; }
    // Sets the flag alone. The stored text stays as it is, and getText() goes on returning the
    // key, not the text behind it.
    void setTextIsReference(bool isReference) { m_isReference = isReference; }

private:
    friend struct json::FieldTable<GraphicsTextItemCfg>;

    std::string m_text;
    Font m_font;
    PenFCfg m_style;
    bool m_isReference = false;
};

} // namespace bv
