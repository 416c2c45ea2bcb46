/*
 * Converts a table's identity and its filter list to JSON and back, using one field table for
 * both.
 */
#include "BVGui/Events/TableFilterChangeEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<TableFilterChangeEvent> {
    // The second key starts in lower case, unlike the first; the spelling is part of the format.
    static constexpr std::tuple fields{BaseFields<GuiEvent>{}, Field{"Table", &TableFilterChangeEvent::m_table},
                                       Field{"filterDescriptions", &TableFilterChangeEvent::m_filters}};
};

void TableFilterChangeEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void TableFilterChangeEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
