#pragma once

#include "BVCore/Variable/Variable.h"

namespace bv {

/// Guesses what a text holds, such as a cell of an imported table. The decimal separator is '.' or ','; the other of
/// the two, and blanks, may group digits.
class BV_CORE_EXPORT StringToVariableConverter {
public:
    /// The narrowest numeric kind that loses nothing, or else the text as it is.
    Variable operator()(std::string_view text, char decimalSeparator) const;

    /// Removes quotes, grouping and line ends, and makes the decimal separator a point. False, with only the quotes
    /// removed, when the separator occurs more than once.
    static bool normaliseNumericString(std::string& text, char decimalSeparator);
};

} // namespace bv
