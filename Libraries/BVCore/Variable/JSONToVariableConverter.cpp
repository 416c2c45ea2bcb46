/*
 * Turns JSON values into Variables, either by the value's own JSON type or as a requested type.
 * The overload for a tuple passes a single value on to the one for a type name, and otherwise
 * reads only complex numbers. The static checks answer without reading the value, and their
 * conditions differ in places from those of the reading, so a positive answer does not promise
 * that the reading succeeds.
 */
#include "BVCore/Variable/JSONToVariableConverter.h"

#include "BVCore/Variable/TupleDescriptionComplex.h"
#include "BVCore/Variable/VariableToJSONConverter.h"

#include <stdexcept>

namespace bv {
namespace {

[[noreturn]] void throwUnsupported(const std::string& reason = {})
{
    throw std::runtime_error("Not supported type for rapidjson::Value to variable_t conversion." + reason);
}

void requireMatch(bool matches)
{
    if (!matches)
        throw std::runtime_error("Cast to variant not possible due to type mismatch");
}

bool hasComplexMembers(const JsonValue& value)
{
    // IsObject has to come first, because HasMember asserts on any other kind of value.
    return value.IsObject() && value.HasMember(ComplexKeys::Real) && value.HasMember(ComplexKeys::Imaginary);
}

/// Null is how NaN is written. A missing part is 0, and so is one of another type, which the getter logs.
double readPart(const JsonValue& object, const char* name)
{
    const JsonValue* part = json::find(object, name);
    if (!part)
        return 0.0;
    if (part->IsNull())
        return std::numeric_limits<double>::quiet_NaN();
    return part->IsNumber() ? part->GetDouble() : json::getDouble(object, name);
}

std::complex<double> readComplexObject(const JsonValue& object)
{
    return {readPart(object, ComplexKeys::Real), readPart(object, ComplexKeys::Imaginary)};
}

std::complex<double> readComplexArray(const JsonValue& array)
{
    // The size is checked before the elements are accessed, since RapidJSON asserts on an index
    // out of range.
    if (array.Size() != 2)
        throwUnsupported(" Array does not have the required size for complex number conversion.");
    if (!array[0].IsNumber() || !array[1].IsNumber())
        throwUnsupported();
    return {array[0].GetDouble(), array[1].GetDouble()};
}

std::string_view getElementType(const TupleInstance& single)
{
    const std::vector<std::string>& types = single.getTupleElementDataTypes();
    // Without element types the name is empty, as front() needs an element.
    return types.empty() ? std::string_view() : types.front();
}

} // namespace

Variable JSONToVariableConverter::operator()(const JsonValue& value) const
{
    // Passing the length keeps zero characters inside the string.
    if (value.IsString())
        return std::string(value.GetString(), value.GetStringLength());
    // The order of the tests picks the narrowest kind: 5 also passes IsInt64, and only the earlier
    // IsInt makes it a 32-bit integer. 5.0 passes neither and becomes a double.
    if (value.IsInt())
        return value.GetInt();
    if (value.IsInt64())
        return value.GetInt64();
    if (value.IsDouble())
        return value.GetDouble();
    if (value.IsBool())
        return value.GetBool();
    if (value.IsNull())
        return {};
    if (value.IsArray())
        return readComplexArray(value);
    if (hasComplexMembers(value))
        return readComplexObject(value);
    if (value.IsObject())
        throwUnsupported(" Object does not contain the required members for complex number conversion.");
    throwUnsupported();
}

std::list<Variable> JSONToVariableConverter::operator()(const ConstJsonArray& values) const
{
    std::list<Variable> variables;
    // The first element that cannot be read throws, and the variables read so far are lost.
    for (const JsonValue& value : values)
        variables.push_back((*this)(value));
    return variables;
}

Variable JSONToVariableConverter::operator()(const JsonValue& value, std::string_view typeName) const
{
    // The getter runs only on a match, because RapidJSON asserts on a wrong type. As Int32, 7
    // gives 7, null gives an empty Variable, and both 7.5 and "7" throw.
    const auto readNumber = [&](bool matches, auto getter) {
        requireMatch(matches || value.IsNull());
        return matches ? Variable((value.*getter)()) : Variable();
    };
    // IsNumber also accepts integers, so 3 is read as 3.0 here.
    if (typeName == TypeNames::Double)
        return readNumber(value.IsNumber(), &JsonValue::GetDouble);
    if (typeName == TypeNames::Float)
        return readNumber(value.IsNumber(), &JsonValue::GetFloat);
    if (typeName == TypeNames::Int32)
        return readNumber(value.IsInt(), &JsonValue::GetInt);
    if (typeName == TypeNames::Int64)
        return readNumber(value.IsInt64(), &JsonValue::GetInt64);
    if (typeName == TypeNames::Bool)
        return value.IsTrue();
    if (typeName == TypeNames::String) {
        requireMatch(value.IsString());
        return (*this)(value);
    }
    throw std::runtime_error("Cast to variant not possible due to unknown type name");
}

Variable JSONToVariableConverter::operator()(const JsonValue& value, const TupleInstance& tuple) const
{
    if (tuple.isSingle())
        return (*this)(value, getElementType(tuple));
    // Being an object is enough at this point, because readPart fills in a missing part: an object
    // with only a real part of 1 is read as 1 + 0i.
    requireMatch(tuple.getTupleTypeName() == TupleDescriptionComplex::name() && value.IsObject());
    return readComplexObject(value);
}

bool JSONToVariableConverter::typeIsCompatible(const JsonValue& value, std::string_view typeName)
{
    // Real numbers and null count as compatible with the integer kinds. For Int32, 2.5 passes,
    // while the integer 3000000000 fails because it is out of range.
    const bool isRealOrNull = value.IsDouble() || value.IsNull();
    if (typeName == TypeNames::Int32)
        return value.IsInt() || isRealOrNull;
    if (typeName == TypeNames::Int64)
        return value.IsInt64() || isRealOrNull;
    if (typeName == TypeNames::Float || typeName == TypeNames::Double)
        return value.IsNumber() || value.IsNull();
    if (typeName == TypeNames::Bool)
        return value.IsBool();
    // An unknown type name gives false here, whereas the reading throws.
    return typeName == TypeNames::String && value.IsString();
}

bool JSONToVariableConverter::typeIsCompatible(const JsonValue& value, const TupleInstance& tuple)
{
    if (tuple.isSingle())
        return typeIsCompatible(value, getElementType(tuple));
    // Stricter than the reading, as both parts must be present.
    return tuple.getTupleTypeName() == TupleDescriptionComplex::name() && hasComplexMembers(value);
}

} // namespace bv
