#include "BVGui/Dialogs/SelectEntitiesDialogCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void SelectEntitiesDialogCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add("Title", m_title);
    NavigationTreeCfg::addToJsonObject(object, allocator);
}

void SelectEntitiesDialogCfg::setFromJsonObject(const ConstJsonObject& object)
{
    m_title = json::getString(object, "Title");
    NavigationTreeCfg::setFromJsonObject(object);
}

} // namespace bv
