/*
 * Turns the held value of a variable into a JSON value, with the form chosen at compile time for
 * each kind.
 */
#include "BVCore/Variable/VariableToJSONConverter.h"

namespace bv {

JsonValue VariableToJSONConverter::operator()(const Variable& value, JsonAllocator& allocator) const
{
    return value.visit([&]<typename T>(const T& held) {
        // The branches must be `if constexpr`, so that makeValue is not instantiated for the empty
        // and complex kinds, and all must return a JsonValue, as visit needs one type.
        if constexpr (std::same_as<T, std::monostate>) {
            return JsonValue();
        } else if constexpr (std::same_as<T, std::complex<double>>) {
            JsonValue object(rapidjson::kObjectType);
            json::Writer(object, allocator)
                .add(ComplexKeys::Real, held.real())
                .add(ComplexKeys::Imaginary, held.imag());
            return object;
        } else {
            return json::makeValue(held, allocator);
        }
    });
}

} // namespace bv
