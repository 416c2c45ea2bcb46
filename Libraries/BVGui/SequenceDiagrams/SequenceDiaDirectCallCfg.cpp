/*
 * Writes a direct call to JSON and reads it back. Both directions go through one field table,
 * which puts the fields of the abstract call before the function's name, so their keys cannot
 * drift apart.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaDirectCallCfg.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<SequenceDiaDirectCallCfg> {
    static constexpr std::tuple fields{BaseFields<SequenceDiaAbstractCallCfg>{},
                                       Field{"FunctionName", &SequenceDiaDirectCallCfg::m_functionName}};
};

void SequenceDiaDirectCallCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SequenceDiaDirectCallCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
