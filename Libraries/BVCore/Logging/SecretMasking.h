#pragma once

#include "BVCore/Export.h"

#include <string>
#include <string_view>

namespace bv {

/// Replaces by "***" the value of every JSON member whose name speaks of a password, a token or a secret.
///
/// The JSON may stand anywhere in the text, be cut short, or be quoted inside another JSON text. The LogDispatcher
/// masks every record; call this for texts that are shown or stored in other ways.
BV_CORE_EXPORT std::string maskSecrets(std::string_view text);

/// The same for the "key: value" lines of a configuration file, also those that are commented out.
BV_CORE_EXPORT std::string maskConfigurationSecrets(std::string_view text);

} // namespace bv
