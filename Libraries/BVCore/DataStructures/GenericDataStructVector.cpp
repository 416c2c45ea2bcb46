#include "BVCore/DataStructures/GenericDataStructVector.h"

namespace bv {
namespace {

const GenericDataStruct::Registrar<GenericDataStructVector>
    genericDataStructVectorRegistrar(GenericDataStructVector::className());

} // namespace

void GenericDataStructVector::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    GenericDataStruct::addToJsonObject(object, allocator);
    writeValues(m_values, object, allocator);
}

void GenericDataStructVector::setFromJsonObject(const ConstJsonObject& object)
{
    m_values = readValues(object);
}

} // namespace bv
