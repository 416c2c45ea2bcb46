#include "BVGui/Controls/WidgetBaseCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void WidgetBaseCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("ToolTip", m_toolTip)
        .add("LockFlags", toStringList(m_lockFlags));
}

void WidgetBaseCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Name", m_name).read("ToolTip", m_toolTip);
    m_lockFlags = stringListToLockTypes(json::getStringList(object, "LockFlags"));
}

} // namespace bv
