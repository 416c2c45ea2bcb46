#include "BVGui/Text/StyledTextEntry.h"

#include "BVCore/Json/Json.h"

namespace bv {

void StyledTextEntry::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Style", m_style).add("Text", m_text);
}

void StyledTextEntry::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Style", m_style).read("Text", m_text);
}

} // namespace bv
