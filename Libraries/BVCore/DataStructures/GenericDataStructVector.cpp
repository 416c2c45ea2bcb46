/*
 * Gives the row of variables its JSON form through a field table that both JSON methods use, and
 * registers the class for GenericDataStruct::fromJson.
 */
#include "BVCore/DataStructures/GenericDataStructVector.h"

#include "BVCore/Json/Json.h"

namespace bv {
namespace {

const GenericDataStruct::Registrar<GenericDataStructVector>
    genericDataStructVectorRegistrar(GenericDataStructVector::className());

} // namespace

template <>
struct json::FieldTable<GenericDataStructVector> {
    using Values = std::vector<Variable>;
    static constexpr std::tuple fields{
        WrittenBaseFields<GenericDataStruct>{},
        CustomField{GenericDataStructVector::valuesKey, &GenericDataStructVector::m_values,
                    [](Writer& writer, const char*, const Values& values) {
                        // The key argument goes unused because writeValues applies valuesKey
                        // itself, the same key that this entry names.
                        GenericDataStructVector::writeValues(values, writer.getObject(), writer.getAllocator());
                    },
                    [](const ConstJsonObject& object, const char*, Values& values) {
                        // readValues builds a complete new vector before the assignment, so a
                        // value that throws leaves the old ones in place.
                        values = GenericDataStructVector::readValues(object);
                    }}};
};

void GenericDataStructVector::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GenericDataStructVector::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
