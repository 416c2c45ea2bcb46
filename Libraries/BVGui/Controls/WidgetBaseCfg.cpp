#include "BVGui/Controls/WidgetBaseCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<WidgetBaseCfg> {
    static constexpr std::tuple fields{
        Field{"Name", &WidgetBaseCfg::m_name}, Field{"ToolTip", &WidgetBaseCfg::m_toolTip},
        ConvertedField{"LockFlags", &WidgetBaseCfg::m_lockFlags, [](const auto& value) { return toStringList(value); },
                       [](const auto& form) { return stringListToLockTypes(form); }}};
};

void WidgetBaseCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void WidgetBaseCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
