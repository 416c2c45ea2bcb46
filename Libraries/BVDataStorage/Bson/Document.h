#pragma once

#include "BVDataStorage/Bson/View.h"

#include <memory>
#include <vector>

namespace bv::bson {

/// A document that owns its bytes. They never change, so copies share them and cost nothing.
class BV_DATA_STORAGE_EXPORT Document : public View {
public:
    /// The empty document.
    Document() = default;
    /// Copies the bytes.
    explicit Document(View view);
    /// Takes the bytes over. Throws when they are not framed as one document.
    explicit Document(std::vector<uint8_t> bytes);

    // There are no move operations: they would leave the source as a view of bytes that it no longer keeps alive.
    Document(const Document&) = default;
    Document& operator=(const Document&) = default;

private:
    friend struct Native;

    Document(View view, std::shared_ptr<const void> owner) : View(view), m_owner(std::move(owner)) {}

    std::shared_ptr<const void> m_owner;
};

/// An array that owns its bytes.
class Array : public ArrayView {
public:
    Array() = default;
    explicit Array(const Document& entries) : ArrayView(entries), m_owner(entries) {}
    explicit Array(ArrayView view) : Array(Document(view.asDocument())) {}

private:
    Document m_owner;
};

template <class T>
T Element::get() const
{
    if constexpr (std::is_same_v<T, bool>) {
        return getBool();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(getInt64());
    } else if constexpr (std::is_integral_v<T>) {
        const int64_t value = getInt64();
        if (sizeof(T) < sizeof(int64_t) && static_cast<int64_t>(static_cast<T>(value)) != value)
            throwMismatch("an integer in the expected range");
        return static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(getDouble());
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return T(getStringView());
    } else if constexpr (std::is_same_v<T, ObjectId>) {
        return getObjectId();
    } else if constexpr (std::is_same_v<T, Date>) {
        return getDate();
    } else if constexpr (std::is_base_of_v<View, T>) {
        return T(getDocument());
    } else if constexpr (std::is_base_of_v<ArrayView, T>) {
        return T(getArray());
    } else {
        T values;
        for (const Element& entry : getArray())
            values.insert(values.end(), entry.get<typename T::value_type>());
        return values;
    }
}

} // namespace bv::bson
