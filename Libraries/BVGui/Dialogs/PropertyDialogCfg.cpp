#include "BVGui/Dialogs/PropertyDialogCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void PropertyDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    DialogCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Config", m_gridConfig);
}

void PropertyDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    DialogCfg::setFromJsonObject(object);
    json::Reader(object).read("Config", m_gridConfig);
}

} // namespace bv
