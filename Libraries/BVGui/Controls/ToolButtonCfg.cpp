#include "BVGui/Controls/ToolButtonCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void ToolButtonCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    WidgetBaseCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("Text", m_text)
        .add("Icon", m_iconPath)
        .add("KeySequence", m_keySequence)
        .add("Menu", m_menu);
}

void ToolButtonCfg::setFromJsonObject(const ConstJsonObject& object)
{
    WidgetBaseCfg::setFromJsonObject(object);
    json::Reader(object)
        .read("Text", m_text)
        .read("Icon", m_iconPath)
        .read("KeySequence", m_keySequence)
        .read("Menu", m_menu);
}

} // namespace bv
