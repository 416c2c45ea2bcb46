#include "BVGui/Controls/LineEditCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void LineEditCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    WidgetBaseCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator)
        .add("ReadOnly", m_readOnly)
        .add("Text", m_text)
        .add("Placeholder", m_placeholderText);
}

void LineEditCfg::setFromJsonObject(const ConstJsonObject& object)
{
    WidgetBaseCfg::setFromJsonObject(object);
    json::Reader(object).read("ReadOnly", m_readOnly).read("Text", m_text).read("Placeholder", m_placeholderText);
}

} // namespace bv
