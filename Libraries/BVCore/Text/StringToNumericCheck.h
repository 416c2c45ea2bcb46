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

/// Whether a text that may be no number was meant as one: after blanks, quotes and a sign it begins with a digit, or
/// with a point or comma before one, or with a decimal digit of another script ("５", "٥"). "5V", "2,5" beside
/// decimal points, "0x10" and "1e400" are such texts; "A7" and "n/a" are not.
BV_CORE_EXPORT bool beginsLikeNumber(std::string_view text);

} // namespace bv::StringToNumericCheck
