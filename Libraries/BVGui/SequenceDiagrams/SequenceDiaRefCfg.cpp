/*
 * Writes a diagram reference to JSON and reads it back through one shared field table.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaRefCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<SequenceDiaRefCfg> {
    // The function's name has the key "Function" here but "FunctionName" in
    // SequenceDiaDirectCallCfg, so the two tables are not interchangeable.
    static constexpr std::tuple fields{
        Field{"Name", &SequenceDiaRefCfg::m_name}, Field{"Function", &SequenceDiaRefCfg::m_functionName},
        Field{"FilePath", &SequenceDiaRefCfg::m_filePath}, Field{"LineNr", &SequenceDiaRefCfg::m_lineNr}};
};

void SequenceDiaRefCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SequenceDiaRefCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
