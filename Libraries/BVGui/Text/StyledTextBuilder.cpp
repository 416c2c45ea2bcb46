/*
 * Turns a stream of texts and style changes into a list of entries, each a run of text in one
 * style. Text goes to the last entry; a style change copies that entry's style, alters the copy
 * and passes it to `applyStyle`, which decides whether a new entry is needed. The last entry is
 * therefore also the current state of the stream. Entries and flags are saved as JSON through the
 * field table.
 */
#include "BVGui/Text/StyledTextBuilder.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"
#include "BVGui/Types/EnumNames.h"

#include <algorithm>

namespace bv {

namespace {

constexpr auto flagTexts = makeEnumTexts<StyledTextBuilder::BuilderFlag>(
    {{StyledTextBuilder::EvaluateSubstitutionTokens, "EvaluateSubstitutionTokens"}});

} // namespace

template <>
struct json::FieldTable<StyledTextBuilder> {
    using Flags = StyledTextBuilder::BuilderFlags;
    // Flags are stored by name, so the saved form does not depend on their bit values.
    static constexpr auto writeFlags = [](Writer& writer, const char* key, Flags flags) {
        writer.add(key, listTexts(flagTexts, flags));
    };
    // An unknown flag is reported as the builder's own reading.
    static constexpr auto readFlags = [](const ConstJsonObject& object, const char* key, Flags& flags) {
        // Clearing first makes the flags that are read replace the earlier ones instead of adding
        // to them.
        flags.clear();
        for (const std::string& text : getStringList(object, key)) {
            // An unknown name is skipped after logging; the other flags in the list still take
            // effect.
            if (const auto flag = flagTexts.findValue(text))
                flags.set(*flag);
            else
                BV_LOG_AS("bv::StyledTextBuilder::setFromJsonObject", ERROR_LOG,
                          "Unknown StyledTextBuilder flag " + inQuotes(text));
        }
    };
    static constexpr std::tuple fields{Field{"Entries", &StyledTextBuilder::m_entries},
                                       CustomField{"Flags", &StyledTextBuilder::m_flags, writeFlags, readFlags}};
};

void StyledTextBuilder::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void StyledTextBuilder::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

StyledTextBuilder& StyledTextBuilder::operator<<(std::string_view text)
{
    currentEntry().getText() += text;
    return *this;
}

StyledTextBuilder& StyledTextBuilder::operator<<(StyledText::ColorReference color)
{
    // This has to be a copy: changing the entry's own style would restyle text already written,
    // and `applyStyle` would see no difference.
    StyledTextStyle style = currentEntry().getStyle();
    style.setColorReference(color);
    applyStyle(style);
    return *this;
}

StyledTextBuilder& StyledTextBuilder::operator<<(StyledText::TextControl control)
{
    StyledTextStyle style = currentEntry().getStyle();
    switch (control) {
    // Resets the colour and size as well as the bold, italic and line settings.
    case StyledText::ClearStyle: style = {}; break;
    case StyledText::BoldOn: style.setBold(true); break;
    case StyledText::BoldOff: style.setBold(false); break;
    case StyledText::ItalicOn: style.setItalic(true); break;
    case StyledText::ItalicOff: style.setItalic(false); break;
    case StyledText::UnderlineOn: style.setUnderline(true); break;
    case StyledText::UnderlineOff: style.setUnderline(false); break;
    case StyledText::LineTroughOn: style.setLineTrough(true); break;
    case StyledText::LineTroughOff: style.setLineTrough(false); break;
    case StyledText::SizeHeader1: style.setTextSize(StyledTextStyle::Header1); break;
    case StyledText::SizeHeader2: style.setTextSize(StyledTextStyle::Header2); break;
    case StyledText::SizeHeader3: style.setTextSize(StyledTextStyle::Header3); break;
    case StyledText::SizeRegular: style.setTextSize(StyledTextStyle::Regular); break;
    // The style is still unchanged here, so applying it below has no effect.
    default: logUnknownValue("Unknown TextControl", control);
    }
    applyStyle(style);
    return *this;
}

StyledTextBuilder& StyledTextBuilder::operator<<(StyledText::SubstitutionToken token)
{
    // The flag belongs to the whole builder, not to the entry that holds the token.
    m_flags.set(EvaluateSubstitutionTokens);
    // `DATE_YYYYMMDD` is appended as the text `$(DATE_YYYYMMDD)`. The three pieces land in the
    // same entry because writing text never starts a new one.
    return *this << "$(" << StyledText::toString(token) << ")";
}

bool StyledTextBuilder::isEmpty() const
{
    // Looking at the list's size would not do: a new builder already holds one entry without text,
    // and a style change can append another.
    return std::ranges::all_of(m_entries, [](const StyledTextEntry& entry) { return entry.getText().empty(); });
}

StyledTextEntry& StyledTextBuilder::currentEntry()
{
    // Calling `back()` on an empty list is undefined, so an entry in the default style is created
    // first.
    return m_entries.empty() ? m_entries.emplace_back() : m_entries.back();
}

// Starts a new entry only when the last one has text in a different style. Streaming "a",
// `BoldOn`, `ItalicOn`, "b" gives two entries: `BoldOn` appends an empty one after "a", `ItalicOn`
// restyles it, and "b" fills it.
void StyledTextBuilder::applyStyle(const StyledTextStyle& style)
{
    StyledTextEntry& entry = currentEntry();
    if (entry.getText().empty())
        entry.setStyle(style);
    else if (entry.getStyle() != style)
        m_entries.emplace_back(style);
}

} // namespace bv
