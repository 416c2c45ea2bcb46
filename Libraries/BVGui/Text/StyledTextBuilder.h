#pragma once

#include "BVGui/Text/StyledTextEntry.h"
#include "BVSystem/Types/Flags.h"

#include <list>

namespace bv {

/// A short rich text, such as a message for the output window, written like an output stream:
///
///     text << "Result: " << StyledText::Error << StyledText::BoldOn << "failed" << StyledText::ClearStyle;
class BV_GUI_EXPORT StyledTextBuilder : public Serializable {
public:
    enum BuilderFlag : uint64_t { NoFlags = 0, EvaluateSubstitutionTokens = 0x1 };
    using BuilderFlags = Flags<BuilderFlag>;

    StyledTextBuilder() = default;
    explicit StyledTextBuilder(BuilderFlags flags) : m_flags(flags) {}
    explicit StyledTextBuilder(const ConstJsonObject& object) { StyledTextBuilder::setFromJsonObject(object); }

    void addToJsonObject(JsonValue& object, JsonAllocator& allocator) const override;
    void setFromJsonObject(const ConstJsonObject& object) override;

    StyledTextBuilder& operator<<(std::string_view text);
    StyledTextBuilder& operator<<(StyledText::ColorReference color);
    StyledTextBuilder& operator<<(StyledText::TextControl control);

    /// Also sets `EvaluateSubstitutionTokens`.
    StyledTextBuilder& operator<<(StyledText::SubstitutionToken token);

    const std::list<StyledTextEntry>& getEntries() const { return m_entries; }

    /// Whether there is no text, whatever styles were set.
    bool isEmpty() const;

    BuilderFlags getFlags() const { return m_flags; }
    void setFlags(BuilderFlags flags) { m_flags = flags; }
    void setFlag(BuilderFlag flag, bool active = true) { m_flags.set(flag, active); }

private:
    friend struct json::FieldTable<StyledTextBuilder>;

    StyledTextEntry& currentEntry();
    void applyStyle(const StyledTextStyle& style);

    BuilderFlags m_flags;
    std::list<StyledTextEntry> m_entries{StyledTextEntry()};
};

} // namespace bv
