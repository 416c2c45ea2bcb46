#pragma once

#include "BVCore/Json/JsonGetters.h"

#include <type_traits>

namespace bv::json {

namespace detail {

template <typename T>
struct GettersOf {
    Getter<T> single;
    Getter<std::list<T>> list;
    Getter<std::vector<T>> vector;
};

template <typename T>
inline constexpr std::nullptr_t gettersOf = nullptr;
template <>
inline constexpr GettersOf<bool> gettersOf<bool>{getBool, getBoolList, getBoolVector};
template <>
inline constexpr GettersOf<int> gettersOf<int>{getInt, getIntList, getIntVector};
template <>
inline constexpr GettersOf<unsigned> gettersOf<unsigned>{getUInt, getUIntList, getUIntVector};
template <>
inline constexpr GettersOf<std::int64_t> gettersOf<std::int64_t>{getInt64, getInt64List, getInt64Vector};
template <>
inline constexpr GettersOf<std::uint64_t> gettersOf<std::uint64_t>{getUInt64, getUInt64List, getUInt64Vector};
template <>
inline constexpr GettersOf<float> gettersOf<float>{getFloat, getFloatList, getFloatVector};
template <>
inline constexpr GettersOf<double> gettersOf<double>{getDouble, getDoubleList, getDoubleVector};
template <>
inline constexpr GettersOf<std::string> gettersOf<std::string>{getString, getStringList, getStringVector};

template <typename T>
concept Plain = requires
{
    gettersOf<T>.single;
};

template <typename T>
concept Record = requires(T& record, const ConstJsonObject& object)
{
    record.setFromJsonObject(object);
};

} // namespace detail

/// Reads with the getter that the type calls for, with that getter's reports and defaults. The type may be:
/// - a Boolean, a number or std::string (integers narrower than 32 bits keep the low bits);
/// - a record, that is anything default-constructible with setFromJsonObject;
/// - a list, vector or set of these, or a map with text keys; these may nest.
template <typename T>
T get(Source source, Key key)
{
    if constexpr (detail::Plain<T>) {
        return detail::gettersOf<T>.single(source, key);
    } else if constexpr (std::is_integral_v<T>) {
        using Signed = std::conditional_t<sizeof(T) <= sizeof(int), int, std::int64_t>;
        return static_cast<T>(
            json::get<std::conditional_t<std::is_signed_v<T>, Signed, std::make_unsigned_t<Signed>>>(source, key));
    } else if constexpr (detail::Record<T>) {
        T record;
        record.setFromJsonObject(getObject(source, key));
        return record;
    } else if constexpr (requires { typename T::mapped_type; }) {
        T map;
        for (const JsonValue::Member& member : getObject(source, key)) {
            // Looking into this member alone keeps wide objects linear.
            Source single = getEmptyValues().object;
            single.members = {&member, 1};
            const std::string name(member.name.GetString(), member.name.GetStringLength());
            map.emplace(name, json::get<typename T::mapped_type>(single, name));
        }
        return map;
    } else if constexpr (detail::Plain<typename T::value_type>) {
        using Element = typename T::value_type;
        if constexpr (std::is_same_v<T, std::list<Element>>) {
            return detail::gettersOf<Element>.list(source, key);
        } else if constexpr (std::is_same_v<T, std::vector<Element>>) {
            return detail::gettersOf<Element>.vector(source, key);
        } else {
            const std::vector<Element> elements = detail::gettersOf<Element>.vector(source, key);
            return T(elements.begin(), elements.end());
        }
    } else if constexpr (detail::Record<typename T::value_type>) {
        T records;
        for (const ConstJsonObject& object : getObjectList(source, key)) {
            typename T::value_type record;
            record.setFromJsonObject(object);
            records.insert(records.end(), std::move(record));
        }
        return records;
    } else {
        T elements;
        const ConstJsonArray array = getArray(source, key);
        for (rapidjson::SizeType index = 0; index < array.Size(); ++index)
            elements.insert(elements.end(), json::get<typename T::value_type>(array, index));
        return elements;
    }
}

/// The counterpart of Writer: sets fields of any type that json::get takes.
///
///     json::Reader(object).read("Name", m_name).read("Points", m_points);
class Reader {
public:
    explicit Reader(Source source) : m_source(source) {}

    /// Always replaces the field, by the getter's default if need be. A record reads itself in place.
    template <typename T>
    const Reader& read(Key key, T& field) const
    {
        if constexpr (detail::Record<T>)
            field.setFromJsonObject(getObject(m_source, key));
        else
            field = json::get<T>(m_source, key);
        return *this;
    }

    /// Leaves the field as it is, and logs nothing, when the member is missing.
    template <typename T>
    const Reader& readIfPresent(Key key, T& field) const
    {
        return json::exists(m_source, key) ? read(key, field) : *this;
    }

private:
    Source m_source;
};

} // namespace bv::json
