#include "BVGui/SequenceDiagrams/SequenceDiaFunctionCfg.h"

#include "BVGui/SequenceDiagrams/SequenceDiaCallCfgFactory.h"

namespace bv {

void SequenceDiaFunctionCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("LifeLine", m_lifeLine)
        .add("Name", m_name)
        .add("DefaultText", m_defaultText)
        .add("FilePath", m_filePath)
        .add("LineNr", m_lineNr)
        .add("ReturnValue", m_returnValue)
        .add("Calls", m_calls);
}

void SequenceDiaFunctionCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("LifeLine", m_lifeLine)
        .read("Name", m_name)
        .read("DefaultText", m_defaultText)
        .read("FilePath", m_filePath)
        .read("LineNr", m_lineNr)
        .read("ReturnValue", m_returnValue);

    m_calls.clear();
    for (const ConstJsonObject& source : json::getObjectList(object, "Calls")) {
        if (auto call = SequenceDiaCallCfgFactory::create(source))
            addCall(std::move(call));
    }
}

} // namespace bv
