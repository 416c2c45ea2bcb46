/*
 * Describes how a run of text looks: a colour by purpose, four on/off switches and a size step. It
 * is a plain value that is copied, altered and compared, which is how the builder derives each new
 * style from the previous one.
 */
#pragma once

#include "BVCore/Json/Serializable.h"
#include "BVGui/Text/StyledText.h"

namespace bv {

/// The look of one run of styled text.
class BV_GUI_EXPORT StyledTextStyle : public Serializable {
public:
    // Steps rather than pixel sizes; the numbers behind them are not lengths.
    enum TextSize : int { Regular, Header1, Header2, Header3 };

    static std::string toString(TextSize size);
    static TextSize stringToTextSize(std::string_view text);

    StyledTextStyle() = default;
    // Members start from the defaults below before the object is read.
    explicit StyledTextStyle(const ConstJsonObject& object) { StyledTextStyle::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    StyledText::ColorReference getColorReference() const { return m_color; }
    void setColorReference(StyledText::ColorReference color) { m_color = color; }
    bool getBold() const { return m_bold; }
    void setBold(bool bold) { m_bold = bold; }
    bool getItalic() const { return m_italic; }
    void setItalic(bool italic) { m_italic = italic; }
    bool getUnderline() const { return m_underline; }
    void setUnderline(bool underline) { m_underline = underline; }
    bool getLineTrough() const { return m_lineThrough; }
    void setLineTrough(bool lineThrough) { m_lineThrough = lineThrough; }
    TextSize getTextSize() const { return m_size; }
    void setTextSize(TextSize size) { m_size = size; }

    /// Whether anything differs from the default style.
    bool hasStyleSet() const { return *this != StyledTextStyle(); }

    // The `!=` used by `hasStyleSet` and by the builder is derived from this operator by the C++20
    // rules.
    bool operator==(const StyledTextStyle& other) const;

private:
    friend struct json::FieldTable<StyledTextStyle>;

    // These defaults define the unstyled state: `ClearStyle` returns to them and `hasStyleSet`
    // compares against them.
    StyledText::ColorReference m_color = StyledText::Default;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_lineThrough = false;
    TextSize m_size = Regular;
};

} // namespace bv
