#include "BVCore/DataLake/DataPointDecoder.h"

#include "BVCore/Json/Json.h"

namespace bv {

void DataPointDecoder::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::Writer(object, allocator)
        .add("FieldName", m_fieldName)
        .add("Label", m_label)
        .add("DataDimension", m_dimension)
        .add("TupleInstance", m_tupleInstance);
}

void DataPointDecoder::setFromJsonObject(const ConstJsonObject& object)
{
    json::Reader(object)
        .read("FieldName", m_fieldName)
        .read("Label", m_label)
        .read("DataDimension", m_dimension)
        .read("TupleInstance", m_tupleInstance);
}

} // namespace bv
