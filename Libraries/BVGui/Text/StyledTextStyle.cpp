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

void StyledTextStyle::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("ColorRef", StyledText::toString(m_color))
        .add("Bold", m_bold)
        .add("Italic", m_italic)
        .add("Underline", m_underline)
        .add("LineTrough", m_lineThrough)
        .add("Size", toString(m_size));
}

void StyledTextStyle::setFromJsonObject(const ConstJsonObject& object)
{
    m_color = StyledText::stringToColorReference(json::getString(object, "ColorRef"));
    json::Reader(object)
        .read("Bold", m_bold)
        .read("Italic", m_italic)
        .read("Underline", m_underline)
        .read("LineTrough", m_lineThrough);
    m_size = stringToTextSize(json::getString(object, "Size"));
}

bool StyledTextStyle::operator==(const StyledTextStyle& other) const
{
    return m_color == other.m_color && m_bold == other.m_bold && m_italic == other.m_italic &&
           m_underline == other.m_underline && m_lineThrough == other.m_lineThrough && m_size == other.m_size;
}

} // namespace bv
