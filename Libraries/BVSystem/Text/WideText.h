#pragma once

#include "BVSystem/Export.h"

#include <string>
#include <string_view>

/// Strict conversion between UTF-8 and wide text (UTF-32), for names that must not be altered silently.
/// Both throw std::range_error for a text that is not valid.
namespace bv::WideText {

BV_SYSTEM_EXPORT std::wstring fromUtf8(std::string_view text);
BV_SYSTEM_EXPORT std::string toUtf8(std::wstring_view text);

} // namespace bv::WideText
