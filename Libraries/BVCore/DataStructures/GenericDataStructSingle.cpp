/*
 * Gives the structure of one variable its JSON form. Both JSON methods run through a single field
 * table, which keeps writing and reading in step, and the registrar lets
 * GenericDataStruct::fromJson create the class by name.
 */
#include "BVCore/DataStructures/GenericDataStructSingle.h"

#include "BVCore/Json/Json.h"
#include "BVCore/Variable/JSONToVariableConverter.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

namespace bv {
namespace {

const GenericDataStruct::Registrar<GenericDataStructSingle>
    genericDataStructSingleRegistrar(GenericDataStructSingle::className());

} // namespace

// A value that is missing is empty.
template <>
struct json::FieldTable<GenericDataStructSingle> {
    // The base class implements only the writing half, its class name, so it has nothing to read
    // back here.
    static constexpr std::tuple fields{
        WrittenBaseFields<GenericDataStruct>{},
        CustomField{"Value", &GenericDataStructSingle::m_value,
                    [](Writer& writer, const char* key, const Variable& value) {
                        writer.add(key, VariableToJSONConverter()(value, writer.getAllocator()));
                    },
                    [](const ConstJsonObject& object, const char* key, Variable& value) {
                        // A missing key resets the variable, so an object that is read into twice
                        // keeps nothing from the first time.
                        const JsonValue* found = json::find(object, key);
                        value = found ? JSONToVariableConverter()(*found) : Variable();
                    }}};
};

void GenericDataStructSingle::addToJsonObject(JsonValue& object, JsonAllocator& allocator) const
{
    json::writeFields({object, allocator}, *this);
}

void GenericDataStructSingle::setFromJsonObject(const ConstJsonObject& object)
{
    json::readFields(object, *this);
}

} // namespace bv
