#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bv::host {

struct JsonSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Writes one JSON value again in the form in which services receive it: compact, the members of every object sorted
/// by name (of two with one name, the last), 64-bit integers exact, and any other number as the shortest text of a
/// double that is still not an integer ("1.0").
///
/// Bodies carry whole files, so no tree is built: the text is read in place, and the time taken grows with its length
/// alone, however deep the objects whose members change places are nested. Throws JsonSyntaxError.
std::string toCanonicalJson(std::string text);

/// Appends `text` as a JSON string literal.
void appendJsonString(std::string& output, std::string_view text);

} // namespace bv::host
