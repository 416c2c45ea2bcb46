#pragma once

#include "BVDataStorage/Bson/Document.h"

struct _bson_t;

namespace bv::bson {

class ArrayBuilder;

/// Writes a document member by member: `builder.append("Name", name).append("Points", points)`.
///
/// The C++ type decides the stored one:
///  - bool, strings, nullptr, ObjectId, Date, Regex, Binary: the type of that name; float and double: double;
///  - enumerations and integers of a type that fits 32 signed bits: int32; other integers, UIDs among them: int64;
///  - View, Document, Builder: a sub-document; Element, Value: a copy of the value;
///  - ArrayView, Array, ArrayBuilder, and any container of all these: an array. Wrap bytes in Binary.
///
/// Throws when a key holds a zero byte or the document would exceed 2 GiB.
class BV_DATA_STORAGE_EXPORT Builder {
public:
    Builder();
    /// Starts with the members of a document.
    explicit Builder(View members);
    ~Builder();

    Builder(Builder&& other);
    Builder& operator=(Builder&& other) noexcept;

    template <class T>
    Builder& append(std::string_view key, const T& value);
    /// Copies a member of another document, with its key.
    Builder& append(const Element& member) { return append(member.getKey(), member); }
    Builder& appendAll(View members);

    /// What has been written so far; valid until the builder changes.
    View getView() const;
    /// Hands the document over without copying it, and leaves the builder empty.
    Document extract();
    void clear();

private:
    void put(std::string_view key, bool value);
    void put(std::string_view key, int32_t value);
    void put(std::string_view key, int64_t value);
    void put(std::string_view key, double value);
    void put(std::string_view key, std::string_view value);
    void put(std::string_view key, std::nullptr_t);
    void put(std::string_view key, const ObjectId& value);
    void put(std::string_view key, Date value);
    void put(std::string_view key, const Regex& value);
    void put(std::string_view key, Binary value);
    void put(std::string_view key, View value);
    void put(std::string_view key, ArrayView value);
    void put(std::string_view key, const Element& value);

    _bson_t* m_document;
};

/// Writes an array entry by entry, from the same types as Builder.
class BV_DATA_STORAGE_EXPORT ArrayBuilder {
public:
    template <class T>
    ArrayBuilder& append(const T& value)
    {
        m_entries.append(std::to_string(m_count), value);
        ++m_count;
        return *this;
    }

    size_t count() const { return m_count; }
    /// What has been written so far; valid until the builder changes.
    ArrayView getView() const { return ArrayView(m_entries.getView()); }
    /// Hands the array over without copying it, and leaves the builder empty.
    Array extract()
    {
        m_count = 0;
        return Array(m_entries.extract());
    }

private:
    Builder m_entries;
    size_t m_count = 0;
};

template <class T>
Builder& Builder::append(std::string_view key, const T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_null_pointer_v<T> || std::is_same_v<T, Binary> ||
                  std::is_base_of_v<View, T> || std::is_base_of_v<ArrayView, T>) {
        put(key, value);
    } else if constexpr (std::is_enum_v<T>) {
        put(key, static_cast<int32_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        constexpr bool narrow = sizeof(T) < sizeof(int32_t) || std::is_same_v<T, int32_t>;
        put(key, static_cast<std::conditional_t<narrow, int32_t, int64_t>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        put(key, static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        put(key, std::string_view(value));
    } else if constexpr (std::is_same_v<T, Builder> || std::is_same_v<T, ArrayBuilder>) {
        put(key, value.getView());
    } else if constexpr (requires { std::begin(value); }) {
        ArrayBuilder entries;
        for (const auto& entry : value)
            entries.append(entry);
        put(key, entries.getView());
    } else {
        static_assert(!std::is_convertible_v<T, bool>, "Pointers and wrappers of numbers have no stored form");
        put(key, value);
    }
    return *this;
}

/// A document from keys and values in turn: `document("EntityID", id, "Version", document("$in", versions))`.
template <class... KeysAndValues>
Document document(const KeysAndValues&... members)
{
    static_assert(sizeof...(members) % 2 == 0, "Every key needs a value");
    Builder builder;
    const auto appendPairs = [&builder](const auto& self, std::string_view key, const auto& value,
                                        const auto&... rest) {
        builder.append(key, value);
        if constexpr (sizeof...(rest) > 0)
            self(self, rest...);
    };
    if constexpr (sizeof...(members) > 0)
        appendPairs(appendPairs, members...);
    return builder.extract();
}

/// An array of the given values, which may differ in type.
template <class... Values>
Array array(const Values&... values)
{
    ArrayBuilder builder;
    (builder.append(values), ...);
    return builder.extract();
}

} // namespace bv::bson
