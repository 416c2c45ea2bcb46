/*
 * Saves and reads one run of text as JSON, with the style as a nested value beside the text.
 */
#include "BVGui/Text/StyledTextEntry.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<StyledTextEntry> {
    // The style is itself serializable and brings its own field table.
    static constexpr std::tuple fields{Field{"Style", &StyledTextEntry::m_style},
                                       Field{"Text", &StyledTextEntry::m_text}};
};

void StyledTextEntry::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void StyledTextEntry::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
