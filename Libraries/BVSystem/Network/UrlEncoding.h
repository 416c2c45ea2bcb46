#pragma once

#include "BVSystem/Export.h"

#include <string>
#include <string_view>

namespace bv::url {

/// Writes every byte as "%XX", except letters, digits and ! ' ( ) * + , - . _ ~
BV_SYSTEM_EXPORT std::string urlEncode(std::string_view text);

} // namespace bv::url
