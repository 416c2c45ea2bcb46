#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Variable/Variable.h"

#include <ranges>

namespace bv {

/// The members of a complex number in JSON.
namespace ComplexKeys {
inline constexpr char Real[] = "real";
inline constexpr char Imaginary[] = "imag";
} // namespace ComplexKeys

/// Writes variables as JSON: none as null, a complex number as an object, and the other kinds as themselves.
class BV_CORE_EXPORT VariableToJSONConverter {
public:
    JsonValue operator()(const Variable& value, JsonAllocator& allocator) const;

    /// An array, from any container of variables.
    template <std::ranges::sized_range Variables>
    requires std::same_as<std::ranges::range_value_t<Variables>, Variable>
        JsonValue operator()(const Variables& values, JsonAllocator& allocator) const
    {
        JsonValue array(rapidjson::kArrayType);
        array.Reserve(static_cast<rapidjson::SizeType>(std::ranges::size(values)), allocator);
        for (const Variable& value : values)
            array.PushBack((*this)(value, allocator), allocator);
        return array;
    }
};

} // namespace bv
