#include "BVGui/Menus/MenuEntryCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

const std::string& MenuEntryCfg::classNameJsonKey()
{
    static const std::string key = "ClassName";
    return key;
}

void MenuEntryCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(classNameJsonKey(), getClassName());
}

} // namespace bv
