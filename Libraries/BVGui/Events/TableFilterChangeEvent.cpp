#include "BVGui/Events/TableFilterChangeEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

void TableFilterChangeEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GuiEvent::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Table", m_table).add("filterDescriptions", m_filters);
}

void TableFilterChangeEvent::setFromJsonObject(const ConstJsonObject& object)
{
    GuiEvent::setFromJsonObject(object);
    json::Reader(object).read("Table", m_table).read("filterDescriptions", m_filters);
}

} // namespace bv
