#pragma once

#include "BVCore/Json/JsonWriter.h"

namespace bv {

/// A value that starts as an array.
class JsonArray : public JsonValue {
public:
    JsonArray() : JsonValue(rapidjson::kArrayType) {}

    /// The elements may be anything that json::makeValue takes.
    template <typename Range>
    JsonArray(const Range& range, JsonAllocator& allocator) : JsonValue(json::makeValue(range, allocator))
    {}

    ConstJsonArray getConstArray() const { return GetArray(); }
};

} // namespace bv
