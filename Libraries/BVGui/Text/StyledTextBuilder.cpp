#include "BVGui/Text/StyledTextBuilder.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

#include <algorithm>

namespace bv {

namespace {

constexpr auto flagTexts = makeEnumTexts<StyledTextBuilder::BuilderFlag>(
    {{StyledTextBuilder::EvaluateSubstitutionTokens, "EvaluateSubstitutionTokens"}});

} // namespace

void StyledTextBuilder::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Entries", m_entries).add("Flags", listTexts(flagTexts, m_flags));
}

void StyledTextBuilder::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Entries", m_entries);

    m_flags.clear();
    for (const std::string& text : json::getStringList(object, "Flags")) {
        if (const auto flag = flagTexts.findValue(text))
            m_flags.set(*flag);
        else
            logUnknownText("Unknown StyledTextBuilder flag", text);
    }
}

StyledTextBuilder& StyledTextBuilder::operator<<(std::string_view text)
{
    currentEntry().getText() += text;
    return *this;
}

StyledTextBuilder& StyledTextBuilder::operator<<(StyledText::ColorReference color)
{
    StyledTextStyle style = currentEntry().getStyle();
    style.setColorReference(color);
    applyStyle(style);
    return *this;
}

StyledTextBuilder& StyledTextBuilder::operator<<(StyledText::TextControl control)
{
    StyledTextStyle style = currentEntry().getStyle();
    switch (control) {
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
    default: logUnknownValue("Unknown TextControl", control);
    }
    applyStyle(style);
    return *this;
}

StyledTextBuilder& StyledTextBuilder::operator<<(StyledText::SubstitutionToken token)
{
    m_flags.set(EvaluateSubstitutionTokens);
    return *this << "$(" << StyledText::toString(token) << ")";
}

bool StyledTextBuilder::isEmpty() const
{
    return std::ranges::all_of(m_entries, [](const StyledTextEntry& entry) { return entry.getText().empty(); });
}

StyledTextEntry& StyledTextBuilder::currentEntry()
{
    return m_entries.empty() ? m_entries.emplace_back() : m_entries.back();
}

void StyledTextBuilder::applyStyle(const StyledTextStyle& style)
{
    StyledTextEntry& entry = currentEntry();
    if (entry.getText().empty())
        entry.setStyle(style);
    else if (entry.getStyle() != style)
        m_entries.emplace_back(style);
}

} // namespace bv
