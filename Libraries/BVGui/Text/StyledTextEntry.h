/*
 * Pairs a text with the single style that applies to all of it. Rich text is made by placing
 * several of these in a row, so a change of style within a text needs another entry.
 */
#pragma once

#include "BVGui/Text/StyledTextStyle.h"

namespace bv {

/// A run of text in one style.
class BV_GUI_EXPORT StyledTextEntry : public Serializable {
public:
    StyledTextEntry() = default;
    explicit StyledTextEntry(const StyledTextStyle& style) : m_style(style) {}
    // The qualified call names this class's version, as virtual dispatch during construction would
    // not reach an override in a derived class.
    explicit StyledTextEntry(const ConstJsonObject& object) { StyledTextEntry::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    StyledTextStyle& getStyle() { return m_style; }
    const StyledTextStyle& getStyle() const { return m_style; }
    void setStyle(const StyledTextStyle& style) { m_style = style; }
    // Gives direct access so that the builder can append in place.
    std::string& getText() { return m_text; }
    const std::string& getText() const { return m_text; }
    void setText(std::string text) { m_text = std::move(text); }

private:
    friend struct json::FieldTable<StyledTextEntry>;

    StyledTextStyle m_style;
    std::string m_text;
};

} // namespace bv
