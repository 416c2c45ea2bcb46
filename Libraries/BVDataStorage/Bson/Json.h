#pragma once

#include "BVCore/Json/JsonDocument.h"
#include "BVDataStorage/Bson/Document.h"

/// Converts between BSON and JSON values directly, so that no number passes through text.
///
/// Types that JSON lacks take MongoDB's legacy extended form, such as {"$oid": "..."} and {"$date": 0}; reading also
/// accepts the newer forms. Integers are plain numbers, and are read as int32 where that holds them.
namespace bv::bson {

BV_DATA_STORAGE_EXPORT JsonDocument toJsonDocument(View document);
/// Null for a missing member.
BV_DATA_STORAGE_EXPORT JsonValue toJsonValue(const Element& element, JsonAllocator& allocator);
/// The compact text, in which NaN and the infinities are null.
BV_DATA_STORAGE_EXPORT std::string toJson(View document);

/// All throw bson::Exception unless they are given a JSON object that has a BSON form.
BV_DATA_STORAGE_EXPORT Document fromJson(const ConstJsonObject& object);
BV_DATA_STORAGE_EXPORT Document fromJson(const JsonValue& object);
BV_DATA_STORAGE_EXPORT Document fromJson(std::string_view text);

} // namespace bv::bson
