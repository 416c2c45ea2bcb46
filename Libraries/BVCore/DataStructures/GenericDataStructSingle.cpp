#include "BVCore/DataStructures/GenericDataStructSingle.h"

#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

namespace bv {
namespace {

const GenericDataStruct::Registrar<GenericDataStructSingle>
    genericDataStructSingleRegistrar(GenericDataStructSingle::className());

} // namespace

void GenericDataStructSingle::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GenericDataStruct::addToJsonObject(object, allocator);
    json::Writer(object, allocator).add("Value", VariableToJSONConverter()(m_value, allocator));
}

void GenericDataStructSingle::setFromJsonObject(const ConstJsonObject& object)
{
    const JsonValue* value = json::find(object, "Value");
    m_value = value ? JSONToVariableConverter()(*value) : Variable();
}

} // namespace bv
