#pragma once

#include <string>
#include <string_view>

/// The UTF-8 form of single characters, for the conversions inside this library.
namespace bv::utf8 {

/// Surrogates and values beyond U+10FFFF are written as U+FFFD.
void append(std::string& text, char32_t character);

/// Removes the first character from a text that is not empty. A broken sequence gives U+FFFD.
char32_t takeFirst(std::string_view& text);

} // namespace bv::utf8
