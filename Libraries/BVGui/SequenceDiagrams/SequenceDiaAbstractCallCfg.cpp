#include "BVGui/SequenceDiagrams/SequenceDiaAbstractCallCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void SequenceDiaAbstractCallCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator).add(callClassNameJsonKey(), getClassName()).add("Text", m_text);
}

void SequenceDiaAbstractCallCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("Text", m_text);
}

} // namespace bv
