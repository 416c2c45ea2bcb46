#include "BVGui/Text/Font.h"

#include "BVCore/Json/Json.h"

namespace bv {

void Font::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Family", m_family)
        .add("SizePx", m_size)
        .add("Bold", m_bold)
        .add("Italic", m_italic);
}

void Font::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Family", m_family).read("SizePx", m_size).read("Bold", m_bold).read("Italic", m_italic);
}

bool Font::operator==(const Font& other) const
{
    return m_family == other.m_family && m_size == other.m_size && m_bold == other.m_bold && m_italic == other.m_italic;
}

} // namespace bv
