#pragma once

#include "BVCore/Json/JsonWriter.h"

namespace bv {

/// A value that holds its own copy of a text.
class JsonString : public JsonValue {
public:
    JsonString(std::string_view text, JsonAllocator& allocator) : JsonValue(json::makeString(text, allocator)) {}
};

} // namespace bv
