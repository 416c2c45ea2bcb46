#include "BVGui/SequenceDiagrams/SequenceDiaRefCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

void SequenceDiaRefCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("Name", m_name)
        .add("Function", m_functionName)
        .add("FilePath", m_filePath)
        .add("LineNr", m_lineNr);
}

void SequenceDiaRefCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("Name", m_name)
        .read("Function", m_functionName)
        .read("FilePath", m_filePath)
        .read("LineNr", m_lineNr);
}

} // namespace bv
