#include "BVCore/DataLake/DataPointDecoder.h"

#include "BVCore/Json/Json.h"

namespace bv {

template <>
struct json::FieldTable<DataPointDecoder> {
    static constexpr std::tuple fields{Field{"FieldName", &DataPointDecoder::m_fieldName},
                                       Field{"Label", &DataPointDecoder::m_label},
                                       Field{"DataDimension", &DataPointDecoder::m_dimension},
                                       Field{"TupleInstance", &DataPointDecoder::m_tupleInstance}};
};

void DataPointDecoder::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void DataPointDecoder::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
