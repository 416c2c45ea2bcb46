#pragma once

#include "BVGui/Factories/ClonePtr.h"
#include "BVGui/Painters/Painter2D.h"
#include "BVGui/Text/Font.h"

namespace bv {

/// How a text editor draws the matches of one Perl-compatible regular expression.
class BV_GUI_EXPORT SyntaxHighlighterRule : public Serializable {
public:
    SyntaxHighlighterRule();
    SyntaxHighlighterRule(std::string regularExpression, std::unique_ptr<Painter2D> painter, Font font = {});

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    const std::string& getRegularExpression() const { return m_regularExpression; }
    void setRegularExpression(std::string expression) { m_regularExpression = std::move(expression); }
    const Font& getFont() const { return m_font; }
    void setFont(const Font& font) { m_font = font; }

    /// Null after reading a rule whose painter is missing or unknown.
    Painter2D* getPainter() { return m_painter.get(); }
    const Painter2D* getPainter() const { return m_painter.get(); }
    void setPainter(std::unique_ptr<Painter2D> painter) { m_painter = std::move(painter); }

private:
    friend struct json::FieldTable<SyntaxHighlighterRule>;

    std::string m_regularExpression;
    ClonePtr<Painter2D> m_painter;
    Font m_font;
};

} // namespace bv
