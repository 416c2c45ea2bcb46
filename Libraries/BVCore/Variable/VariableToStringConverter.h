#pragma once

#include "BVCore/Variable/Variable.h"

#include <list>

namespace bv {

/// The text that the user sees: real numbers with six decimals, "TRUE" or "FALSE", nothing for none, and the two parts
/// of a complex number with a comma between them.
class BV_CORE_EXPORT VariableToStringConverter {
public:
    std::string operator()(const Variable& value) const;
};

/// The JSON text of a value for a query document: strings are escaped and numbers read back exactly. None, complex
/// numbers, NaN and the infinities give an empty text.
class BV_CORE_EXPORT VariableToBSONStringConverter {
public:
    std::string operator()(const Variable& value) const;
};

/// Picks the strings out of a list of variables.
class BV_CORE_EXPORT VariableListToStringListConverter {
public:
    std::list<std::string> operator()(const std::list<Variable>& values) const;
};

} // namespace bv
