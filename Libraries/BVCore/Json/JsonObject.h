#pragma once

#include "BVCore/Json/Serializable.h"

namespace bv {

/// A value that starts as an object.
class JsonObject : public JsonValue {
public:
    JsonObject() : JsonValue(rapidjson::kObjectType) {}

    JsonObject(const Serializable& record, JsonAllocator& allocator) : JsonObject()
    {
        record.addToJsonObject(*this, allocator);
    }

    /// The record must not be null.
    JsonObject(const Serializable* record, JsonAllocator& allocator) : JsonObject(*record, allocator) {}

    ConstJsonObject getConstObject() const { return GetObject(); }
};

} // namespace bv
