#include "BVCore/Scripts/PythonParameter.h"

#include "BVCore/Json/Json.h"

using namespace bv;

void PythonParameter::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("EntityName", m_callingEntity)
        .add("AdditionalParam", m_payload)
        .add("Type", m_type);
}

void PythonParameter::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object).read("EntityName", m_callingEntity).read("Type", m_type);
    m_payload = JsonDocument::of(json::find(object, "AdditionalParam"));
}
