#pragma once

#include <string>
#include <string_view>

namespace bv::fdtd {

/// Numbers and texts as the generated Python script and the result labels need them, independent of the locale.
namespace scriptText {

/// Twelve significant digits, in the shorter of fixed and exponent notation: 0.5, 1e-05, 2400000000, 1.5e+15.
std::string number(double value);

/// Six significant digits in the same notation, for labels.
std::string shortNumber(double value);

/// The shortest text that reads back as the same double. Frequencies and angles that the script passes on to the
/// field solver, and that must match one another, are written so.
std::string exact(double value);

/// A double-quoted Python string literal of the text: quotes, backslashes and control characters are escaped, so
/// that no text of the model can end the literal. Other bytes, UTF-8 included, stay as they are.
std::string pythonLiteral(std::string_view text);

/// Throws std::runtime_error with the message when the name could not stay a plain file name in its folder.
void requirePlainFileName(std::string_view name, const std::string& message);

} // namespace scriptText

} // namespace bv::fdtd
