#pragma once

#include "BVCore/Export.h"

#include <string>

namespace bv {

enum class LoginType { UsernamePassword, SingleSignOn };

/// The text under which the choice is offered and stored. Throws InvalidArgumentException for an unknown value.
BV_CORE_EXPORT std::string toString(LoginType type);

/// Throws InvalidTypeException for an unknown text.
BV_CORE_EXPORT LoginType stringToLoginType(const std::string& text);

} // namespace bv
