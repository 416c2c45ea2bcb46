#pragma once

#include <map>
#include <string_view>
#include <vector>

namespace bv::fdtd {

/// One run of the field solver: the excited ports and their amplitudes, by port number.
using Excitation = std::map<int, double>;

/// Reads the solver's "Ports" text, such as "1, 1+2(0.5)": each comma-separated part is one run, and ports joined by
/// "+" are excited together, each with an optional amplitude. Throws std::runtime_error naming the position of the
/// first fault: "Incorrect excitation port setting; <message> at position <n>".
std::vector<Excitation> parseExcitationString(std::string_view text);

} // namespace bv::fdtd
