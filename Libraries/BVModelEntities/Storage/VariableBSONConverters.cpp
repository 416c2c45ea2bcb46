/*
 * Converts between variables and single BSON values in both directions, for array members as well
 * as for keyed fields. Both writers share one dispatch on the variable's kind, and the reader
 * chooses by the stored type.
 */
#include "BVModelEntities/Storage/VariableBSONConverters.h"

namespace {

// Calls append exactly once, or throws before calling it, so a refused variable leaves the builder
// as it was. The branch is chosen at compile time for each kind, so append must accept a null
// pointer, a C string and the arithmetic kinds.
template <class Append>
void appendVariable(const bv::Variable& variable, const Append& append)
{
    variable.visit([&append]<class T>(const T& value) {
        if constexpr (std::is_same_v<T, std::monostate>)
            append(nullptr);
        else if constexpr (std::is_same_v<T, std::string>)
            append(value.c_str());
        else if constexpr (std::is_arithmetic_v<T>)
            append(value);
        else
            throw std::runtime_error("A complex number cannot be stored as a single BSON value");
    });
}

} // namespace

void VariableToBSONConverter::operator()(bv::bson::ArrayBuilder& array, const bv::Variable& variable) const
{
    appendVariable(variable, [&](const auto& value) { array.append(value); });
}

void VariableToBSONConverter::operator()(bv::bson::Builder& document, const bv::Variable& variable,
                                         std::string_view key) const
{
    appendVariable(variable, [&](const auto& value) { document.append(key, value); });
}

bv::Variable BSONToVariableConverter::operator()(const bv::bson::Element& element) const
{
    // The stored width is kept: a 7 stored as Int32 comes back as a 32-bit integer, and one stored
    // as Int64 as a 64-bit integer.
    switch (element.getType()) {
    case bv::bson::Type::Boolean: return element.getBool();
    case bv::bson::Type::Double: return element.getDouble();
    case bv::bson::Type::String: return element.getString();
    case bv::bson::Type::Int32: return element.getInt32();
    case bv::bson::Type::Int64: return element.getInt64();
    case bv::bson::Type::Null: return {};
    default: throw std::runtime_error("Not supported BSON to bv::Variable conversion");
    }
}
