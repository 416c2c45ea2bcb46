#pragma once

#include "BVCore/Json/JsonDocument.h"

#include <string>

namespace bv::json {

/// Like JsonDocument::parse, but parses the text where it lies instead of a copy of it, for texts as large as the
/// memory allows.
BV_CORE_EXPORT rapidjson::ParseResult parseTaking(JsonDocument& document, std::string&& text);

} // namespace bv::json
