#include "BVGui/Controls/ToolButtonCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<ToolButtonCfg> {
    static constexpr std::tuple fields{
        BaseFields<WidgetBaseCfg>{}, Field{"Text", &ToolButtonCfg::m_text}, Field{"Icon", &ToolButtonCfg::m_iconPath},
        Field{"KeySequence", &ToolButtonCfg::m_keySequence}, Field{"Menu", &ToolButtonCfg::m_menu}};
};

void ToolButtonCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void ToolButtonCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
