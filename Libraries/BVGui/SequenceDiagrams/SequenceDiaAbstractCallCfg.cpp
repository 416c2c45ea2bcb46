/*
 * Writes a call's class name and text to JSON and reads the text back.
 */
#include "BVGui/SequenceDiagrams/SequenceDiaAbstractCallCfg.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Json/JsonFields.h"

namespace bv {

template <>
struct json::FieldTable<SequenceDiaAbstractCallCfg> {
    // The class name has a getter but nothing to read it into: it is fixed by the type, which the
    // factory chooses by the same key.
    static constexpr std::tuple fields{
        WrittenValue{SequenceDiaAbstractCallCfg::callClassNameJsonKey(), &SequenceDiaAbstractCallCfg::getClassName},
        Field{"Text", &SequenceDiaAbstractCallCfg::m_text}};
};

void SequenceDiaAbstractCallCfg::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void SequenceDiaAbstractCallCfg::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
