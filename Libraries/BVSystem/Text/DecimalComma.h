#pragma once

#include "BVSystem/Export.h"

#include <optional>
#include <string>
#include <string_view>

namespace bv::NumberText {

/// The explanation for a text that would be one number if its single comma were a decimal point: "uses a decimal
/// comma; write 1.5" for "1,5", and "uses a comma; write 1.000 or 1000" where the comma may group thousands. Empty for
/// any other text, so that a caller can say what else is wrong. Every field that reads a number refuses a decimal
/// comma with this text, so that the user reads one reason everywhere.
BV_SYSTEM_EXPORT std::optional<std::string> explainDecimalComma(std::string_view text);

/// The same for a field that takes whole numbers only, whose advice must lead to a text that the field takes: "uses a
/// decimal comma; write 12" for "12,0", "uses a comma; write 1000" for "1,000", and "uses a decimal comma and is not
/// a whole number; write one such as 12" for "1,5".
BV_SYSTEM_EXPORT std::optional<std::string> explainDecimalCommaInWholeNumber(std::string_view text);

} // namespace bv::NumberText
