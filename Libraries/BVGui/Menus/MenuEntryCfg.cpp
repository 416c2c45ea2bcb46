#include "BVGui/Menus/MenuEntryCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

// Each kind writes its class name, by which the factory tells them apart, and reads nothing of it.
template <>
struct json::FieldTable<MenuEntryCfg> {
    static constexpr std::tuple fields{WrittenValue{MenuEntryCfg::classNameJsonKey(), &MenuEntryCfg::getClassName}};
};

void MenuEntryCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void MenuEntryCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
