#pragma once

#include "BVCore/Json/Json.h"
#include "BVCore/Variable/Variable.h"

#include <memory>

namespace bv {

/// Reads a text as the kind with one of the TypeNames; an unknown name gives none. What follows a number is ignored.
/// A text that is no such value throws std::invalid_argument or std::out_of_range.
class BV_CORE_EXPORT ExplicitStringValueConverter {
public:
    ExplicitStringValueConverter() = delete;

    static Variable setValueFromString(std::string_view text, std::string_view typeName);
    static void setValueFromString(std::unique_ptr<Variable>& value, std::string_view text, std::string_view typeName);

    /// Reads the value's JSON text, in which a string has its quotes.
    static Variable setValueFromString(const JsonValue& value, std::string_view typeName);
};

} // namespace bv
