#pragma once

#ifdef RAPIDJSON_ASSERT
#error "Include (or precompile) <BVCore/Json/JsonTypes.h> in place of rapidjson's headers, or before them."
#endif

#include <stdexcept>
#include <type_traits>

namespace bv::json::detail {

[[noreturn, gnu::cold, gnu::noinline]] inline void throwMisuse(const char* what)
{
    throw std::runtime_error(what);
}

} // namespace bv::json::detail

// Asking a value for something that it is not fails the request, in every kind of build. By itself rapidjson would
// abort or misread memory.
#define RAPIDJSON_ASSERT(condition)                                                                                    \
    ((condition) ? void() : ::bv::json::detail::throwMisuse("Unexpected JSON content: " #condition))

// A template over a hidden type is hidden too, and could not be exported from a library.
#pragma GCC visibility push(default)
#include <rapidjson/document.h>
#pragma GCC visibility pop

namespace rapidjson {

/// Takes the place of rapidjson's own operator of this form. That one swaps its operands, which C++20 swaps back, so
/// `value == 4` would call it without end.
template <typename T>
requires std::is_scalar_v<T>
bool operator==(const T& plain, const Value& value)
{
    return value.operator==(plain);
}

} // namespace rapidjson

namespace bv {

using JsonValue = rapidjson::Value;
using JsonAllocator = rapidjson::MemoryPoolAllocator<>;

/// Read-only views, valid while their document lives unchanged. They can be copied but not assigned.
using ConstJsonObject = JsonValue::ConstObject;
using ConstJsonArray = JsonValue::ConstArray;

class JsonDocument;

namespace json {

/// The table of a record's fields (see JsonFields.h), which a class with private members befriends.
template <typename Record>
struct FieldTable;

} // namespace json

} // namespace bv
