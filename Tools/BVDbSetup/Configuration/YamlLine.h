#pragma once

#include "BVDbSetup/Export.h"

#include <string>
#include <string_view>

namespace bv::dbsetup {

/// The line without its comment and its trailing blanks, as the database server's YAML reader takes it: "#" begins a
/// comment at the start of the line or after a blank, and never inside a quoted scalar. A quote opens a quoted scalar
/// only where a value begins (after the indentation, "- ", ": ", "[", "{" or ","); elsewhere, as in "it's", it is a
/// character of the value.
BV_DB_SETUP_EXPORT std::string stripComment(std::string_view line);

/// A YAML scalar as written after its key, without its comment: trimmed, and unquoted when it is in single or double
/// quotes.
BV_DB_SETUP_EXPORT std::string yamlScalar(std::string_view text);

} // namespace bv::dbsetup
