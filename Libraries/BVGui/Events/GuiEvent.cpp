#include "BVGui/Events/GuiEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void GuiEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("EventFlags", m_flags.toUnderlying());
}

void GuiEvent::setFromJsonObject(const ConstJsonObject& object)
{
    m_flags = EventFlags(json::getUInt64(object, "EventFlags"));
}

} // namespace bv
