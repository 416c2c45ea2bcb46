/*
 * Supplies the JSON fields at the root of the event hierarchy, which here are just the flags.
 */
#include "BVGui/Events/GuiEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<GuiEvent> {
    // The flags travel as a number, so the enumerators' bit values belong to the format: Forwarded
    // with SkipOwnerNotification is 0x1 | 0x2 = 3.
    static constexpr std::tuple fields{ConvertedField{"EventFlags", &GuiEvent::m_flags,
                                                      [](const auto& flags) { return flags.toUnderlying(); },
                                                      [](const auto& form) { return GuiEvent::EventFlags(form); }}};
};

void GuiEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GuiEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
