#pragma once

#include "BVCore/Export.h"
#include "BVCore/Json/JsonTypes.h"

#include <concepts>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

namespace bv::json {

/// Deep copies that share nothing with their source. rapidjson's own copy keeps pointing to constant strings.
BV_CORE_EXPORT JsonValue copy(const JsonValue& source, JsonAllocator& allocator);
BV_CORE_EXPORT JsonValue copy(const ConstJsonObject& source, JsonAllocator& allocator);
BV_CORE_EXPORT JsonValue copy(const ConstJsonArray& source, JsonAllocator& allocator);

BV_CORE_EXPORT JsonValue makeString(std::string_view text, JsonAllocator& allocator);

/// Appends a member, whether or not the object has one of that name. The value must live in the allocator.
BV_CORE_EXPORT void addMember(JsonValue& object, std::string_view name, JsonValue&& value, JsonAllocator& allocator);

/// Replaces the first member of that name, or appends one.
BV_CORE_EXPORT void setMember(JsonValue& object, std::string_view name, JsonValue&& value, JsonAllocator& allocator);

BV_CORE_EXPORT void addEntry(JsonValue& array, JsonValue&& value, JsonAllocator& allocator);

/// The JSON form of:
/// - a Boolean, a number (floating-point ones stay so: "1.0"), a text, or nullptr;
/// - a record, that is anything with addToJsonObject;
/// - a JSON value, view or document, copied deeply; only a temporary value is moved, and must live in the allocator;
/// - a map with text keys (an object), or any other range (an array), of these;
/// - a pointer, smart pointer or optional to one of these, or null for an empty one.
template <typename T>
JsonValue makeValue(T&& value, JsonAllocator& allocator)
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_null_pointer_v<Plain>) {
        return JsonValue();
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return JsonValue(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<Plain>) {
        return JsonValue(static_cast<std::conditional_t<std::is_signed_v<Plain>, std::int64_t, std::uint64_t>>(value));
    } else if constexpr (std::is_convertible_v<const Plain&, std::string_view>) {
        return makeString(value, allocator);
    } else if constexpr (std::is_base_of_v<JsonValue, Plain>) {
        if constexpr (std::is_same_v<T, Plain> && !std::is_base_of_v<rapidjson::Document, Plain>)
            return JsonValue(static_cast<JsonValue&&>(value));
        else
            return json::copy(static_cast<const JsonValue&>(value), allocator);
    } else if constexpr (std::is_same_v<Plain, ConstJsonObject> || std::is_same_v<Plain, ConstJsonArray>) {
        return json::copy(value, allocator);
    } else if constexpr (requires(JsonValue & object) { value.addToJsonObject(object, allocator); }) {
        JsonValue object(rapidjson::kObjectType);
        value.addToJsonObject(object, allocator);
        return object;
    } else if constexpr (requires { typename Plain::mapped_type; }) {
        JsonValue object(rapidjson::kObjectType);
        for (const auto& [name, member] : value)
            json::addMember(object, name, json::makeValue(member, allocator), allocator);
        return object;
    } else if constexpr (requires { std::begin(value); }) {
        JsonValue array(rapidjson::kArrayType);
        if constexpr (requires { std::size(value); })
            array.Reserve(static_cast<rapidjson::SizeType>(std::size(value)), allocator);
        for (const auto& entry : std::as_const(value))
            json::addEntry(array, json::makeValue(entry, allocator), allocator);
        return array;
    } else {
        static_assert(
            requires { *value; }, "This type has no JSON form. Write an enumeration as its text or number.");
        return value ? json::makeValue(std::as_const(*value), allocator) : JsonValue();
    }
}

/// Appends anything that makeValue takes to an array.
template <typename T>
void append(JsonValue& array, T&& value, JsonAllocator& allocator)
{
    json::addEntry(array, json::makeValue(std::forward<T>(value), allocator), allocator);
}

/// Fills an object with anything that makeValue takes. Names and texts are copied into the allocator.
///
///     json::Writer(object, allocator).add("Name", m_name).add("Points", m_points);
class Writer {
public:
    Writer(JsonValue& object, JsonAllocator& allocator) : m_object(object), m_allocator(allocator) {}

    /// Appends a member, whether or not the object has one of that name.
    template <typename T>
    Writer& add(std::string_view name, T&& value)
    {
        json::addMember(m_object, name, json::makeValue(std::forward<T>(value), m_allocator), m_allocator);
        return *this;
    }

    /// Replaces the member of that name, or appends one.
    template <typename T>
    Writer& set(std::string_view name, T&& value)
    {
        json::setMember(m_object, name, json::makeValue(std::forward<T>(value), m_allocator), m_allocator);
        return *this;
    }

    /// Appends an object that `fill(Writer&)` writes.
    template <typename Fill>
    Writer& addObject(std::string_view name, Fill&& fill)
    {
        JsonValue object(rapidjson::kObjectType);
        Writer writer(object, m_allocator);
        fill(writer);
        return add(name, std::move(object));
    }

    /// Appends an array with one object for each element of the range, which `fill(Writer&, element)` writes.
    template <typename Range, typename Fill>
    Writer& addObjects(std::string_view name, const Range& range, Fill&& fill)
    {
        JsonValue array(rapidjson::kArrayType);
        for (const auto& element : range) {
            JsonValue object(rapidjson::kObjectType);
            Writer writer(object, m_allocator);
            fill(writer, element);
            json::addEntry(array, std::move(object), m_allocator);
        }
        return add(name, std::move(array));
    }

    /// Appends an array with the texts, from an EnumTexts table and in its order, of the flags that are set.
    template <typename FlagSet, typename Texts>
    Writer& addFlags(std::string_view name, const FlagSet& flags, const Texts& texts)
    {
        JsonValue array(rapidjson::kArrayType);
        for (const auto& entry : texts) {
            if (flags.hasAny(entry.value) && flags.has(entry.value))
                json::append(array, entry.text, m_allocator);
        }
        return add(name, std::move(array));
    }

    /// Lets a record write its members into this very object.
    template <typename Record>
    Writer& addMembersOf(const Record& record)
    {
        record.addToJsonObject(m_object, m_allocator);
        return *this;
    }

    JsonValue& getObject() const { return m_object; }
    JsonAllocator& getAllocator() const { return m_allocator; }

private:
    JsonValue& m_object;
    JsonAllocator& m_allocator;
};

} // namespace bv::json
