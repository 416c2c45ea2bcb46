/*
 * Saves, reads and compares the style of a run of text. The switches are stored as they are, while
 * colour and size pass through their names, so the JSON holds words in place of enum numbers.
 */
#include "BVGui/Text/StyledTextStyle.h"

#include "BVCore/Json/Json.h"
#include "BVGui/Types/EnumNames.h"

namespace bv {

namespace {

constexpr auto sizeTexts = makeEnumTexts<StyledTextStyle::TextSize>({
    {StyledTextStyle::Regular, "Regular"},
    {StyledTextStyle::Header1, "Header1"},
    {StyledTextStyle::Header2, "Header2"},
    {StyledTextStyle::Header3, "Header3"},
});
// A size name that is not in the table is read as `Regular`.
constexpr EnumNames sizeNames{sizeTexts, "Unknown text size", StyledTextStyle::Regular};

} // namespace

std::string StyledTextStyle::toString(TextSize size)
{
    return sizeNames.toText(size);
}

StyledTextStyle::TextSize StyledTextStyle::stringToTextSize(std::string_view text)
{
    return sizeNames.toValue(text);
}

template <>
struct json::FieldTable<StyledTextStyle> {
    // The two enums are converted on the way in and out: `Header2` is written as "Header2" and
    // turned back by `stringToTextSize`. The generic lambdas let the member's type select the
    // right `toString` overload. The keys are the saved format, so renaming one would cut the link
    // to data already written.
    static constexpr std::tuple fields{
        ConvertedField{"ColorRef", &StyledTextStyle::m_color,
                       [](const auto& value) { return StyledText::toString(value); },
                       [](const auto& form) { return StyledText::stringToColorReference(form); }},
        Field{"Bold", &StyledTextStyle::m_bold},
        Field{"Italic", &StyledTextStyle::m_italic},
        Field{"Underline", &StyledTextStyle::m_underline},
        Field{"LineTrough", &StyledTextStyle::m_lineThrough},
        ConvertedField{"Size", &StyledTextStyle::m_size,
                       [](const auto& value) { return StyledTextStyle::toString(value); },
                       [](const auto& form) { return StyledTextStyle::stringToTextSize(form); }}};
};

void StyledTextStyle::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void StyledTextStyle::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool StyledTextStyle::operator==(const StyledTextStyle& other) const
{
    // The builder relies on this to decide whether text can stay in one entry. A member left out
    // here would let a change of it go unnoticed, and the following text would keep the old look.
    return m_color == other.m_color && m_bold == other.m_bold && m_italic == other.m_italic &&
           m_underline == other.m_underline && m_lineThrough == other.m_lineThrough && m_size == other.m_size;
}

} // namespace bv
