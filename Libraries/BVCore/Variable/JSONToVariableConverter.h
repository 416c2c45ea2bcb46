#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Variable/TupleInstance.h"
#include "BVCore/Variable/Variable.h"

#include <list>

namespace bv {

/// Reads variables from JSON. A value that cannot be read as asked throws std::runtime_error.
class BV_CORE_EXPORT JSONToVariableConverter {
public:
    /// By the value's own type: an integer as the narrowest integer kind, any other number as a double, null as none,
    /// and {"real", "imag"} or an array of two numbers as a complex number.
    Variable operator()(const JsonValue& value) const;
    std::list<Variable> operator()(const ConstJsonArray& values) const;

    /// As the kind with one of the TypeNames. Null gives none for the numeric kinds.
    Variable operator()(const JsonValue& value, std::string_view typeName) const;
    Variable operator()(const JsonValue& value, const TupleInstance& tuple) const;

    /// Whether the value has the sort that the type stands for, and an integer the range.
    static bool typeIsCompatible(const JsonValue& value, std::string_view typeName);
    static bool typeIsCompatible(const JsonValue& value, const TupleInstance& tuple);
};

} // namespace bv
