#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bv::json {

/// The compact text. Doubles read back bit for bit; NaN and the infinities, which JSON lacks, are written as null.
BV_CORE_EXPORT std::string toJson(const JsonValue& value);
BV_CORE_EXPORT std::string toJson(const ConstJsonObject& object);
BV_CORE_EXPORT std::string toJson(const ConstJsonArray& array);

/// Like toJson, with every member and entry on a line of its own, indented by four blanks per level.
BV_CORE_EXPORT std::string toPrettyString(const JsonValue& value);

BV_CORE_EXPORT std::string toErrorString(rapidjson::ParseErrorCode code);
BV_CORE_EXPORT std::string toErrorString(rapidjson::ParseErrorCode code, std::uint64_t offset);
BV_CORE_EXPORT std::string toErrorString(const rapidjson::ParseResult& result);

/// Where the parsing of the text stopped at NaN, Infinity or -Infinity, which JSON lacks and writers such as Python's
/// put in its place, that token; empty for any other failure.
BV_CORE_EXPORT std::optional<std::string_view> findNonFiniteNumber(std::string_view text,
                                                                   const rapidjson::ParseResult& result);

/// Why the text is no JSON, in words: "NaN is no number that JSON can hold" at a non-finite token, else toErrorString.
BV_CORE_EXPORT std::string describeInvalidJson(std::string_view text, const rapidjson::ParseResult& result);

} // namespace bv::json
