#include "BVGui/Controls/LineEditCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<LineEditCfg> {
    static constexpr std::tuple fields{BaseFields<WidgetBaseCfg>{}, Field{"ReadOnly", &LineEditCfg::m_readOnly},
                                       Field{"Text", &LineEditCfg::m_text},
                                       Field{"Placeholder", &LineEditCfg::m_placeholderText}};
};

void LineEditCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void LineEditCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
