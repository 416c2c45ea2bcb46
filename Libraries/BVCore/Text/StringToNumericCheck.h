#pragma once

#include "BVCore/Export.h"

#include <string_view>

/// Whether a whole text is a number of a given width: no blanks, no plus sign and nothing behind it.
namespace bv::StringToNumericCheck {

BV_CORE_EXPORT bool fitsInInt32(std::string_view text);
BV_CORE_EXPORT bool fitsInInt64(std::string_view text);

/// Infinity and NaN fit. A value that overflows, or that is not zero and rounds to zero, does not.
BV_CORE_EXPORT bool fitsInFloat(std::string_view text);
BV_CORE_EXPORT bool fitsInDouble(std::string_view text);

/// "nan", "inf", "-inf" or "+inf", in any case.
BV_CORE_EXPORT bool isNotANumber(std::string_view text);

} // namespace bv::StringToNumericCheck
