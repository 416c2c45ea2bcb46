/*
 * Converts a menu request to JSON and back, with a custom table entry because the request data is
 * held by pointer and may be absent.
 */
#include "BVGui/Events/MenuRequestEvent.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<MenuRequestEvent> {
    static constexpr std::tuple fields{
        BaseFields<GuiEvent>{},
        CustomField{"Data", &MenuRequestEvent::m_data,
                    [](Writer& writer, const char* key, const auto& data) { writer.add(key, data); },
                    [](const ConstJsonObject& object, const char* key, auto& data) {
                        // Without an object under the key the data becomes null, so reading into a
                        // used event leaves no earlier request behind.
                        data = isObject(object, key) ? MenuRequestData::fromJson(getObject(object, key)) : nullptr;
                    }}};
};

void MenuRequestEvent::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MenuRequestEvent::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
