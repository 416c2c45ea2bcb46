/*
 * Stores a font as JSON and compares fonts, with one field table driving both reading and writing.
 */
#include "BVGui/Text/Font.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<Font> {
    static constexpr std::tuple fields{Field{"Family", &Font::m_family}, Field{"SizePx", &Font::m_size},
                                       Field{"Bold", &Font::m_bold}, Field{"Italic", &Font::m_italic}};
};

void Font::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void Font::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

bool Font::operator==(const Font& other) const
{
    // Compares the same four members as the field table; a new member has to be added in both
    // places to be saved and to count as a difference.
    return m_family == other.m_family && m_size == other.m_size && m_bold == other.m_bold && m_italic == other.m_italic;
}

} // namespace bv
