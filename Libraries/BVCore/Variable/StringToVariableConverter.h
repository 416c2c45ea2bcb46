#pragma once

#include "BVCore/Variable/Variable.h"

#include <optional>
#include <string>
#include <string_view>

namespace bv {

/// Guesses what a text holds, such as a cell of an imported table. The decimal separator is '.' or ','; the other of
/// the two, or a blank, may group the digits before it in threes ("1,000.5", "1 000,5"). A separator anywhere else
/// makes the text no number: with '.' as decimal separator "2,5" is neither 25 nor 2.5.
class BV_CORE_EXPORT StringToVariableConverter {
public:
    /// The narrowest numeric kind that loses nothing, or else the text as it is.
    Variable operator()(std::string_view text, char decimalSeparator) const;

    /// Removes quotes, line ends, surrounding blanks, a leading plus and the grouping, and makes the decimal separator
    /// a point. False, with only the quotes removed, when the separator occurs more than once or a grouping character
    /// does not separate groups of three digits.
    static bool normaliseNumericString(std::string& text, char decimalSeparator);

    /// The text in the notation of the "C" locale, by the rules above; empty when its separators break them. A text
    /// without separators, number or not, comes back trimmed.
    static std::optional<std::string> toPointNotation(std::string_view text, char decimalSeparator);
};

} // namespace bv
