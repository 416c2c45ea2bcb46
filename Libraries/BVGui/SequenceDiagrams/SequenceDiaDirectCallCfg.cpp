#include "BVGui/SequenceDiagrams/SequenceDiaDirectCallCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void SequenceDiaDirectCallCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    SequenceDiaAbstractCallCfg::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("FunctionName", m_functionName);
}

void SequenceDiaDirectCallCfg::setFromJsonObject(const ConstJsonObject& object)
{
    SequenceDiaAbstractCallCfg::setFromJsonObject(object);
    json::Reader(object).read("FunctionName", m_functionName);
}

} // namespace bv
