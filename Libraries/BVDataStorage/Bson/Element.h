#pragma once

#include "BVDataStorage/Bson/Types.h"

#include <type_traits>
#include <utility>

namespace bv::bson {

class ArrayView;
class View;

/// One member of a document or array, or the absence of one. It borrows the bytes of its document.
///
/// Every getter throws an Exception that names the member when it is missing or of another type. Integers are read
/// from either width as long as the value fits, and a double from any number.
class BV_DATA_STORAGE_EXPORT Element {
public:
    /// A missing member.
    Element() = default;

    explicit operator bool() const { return m_type != Type::Missing; }
    Type getType() const { return m_type; }
    bool is(Type type) const { return m_type == type; }
    bool isInteger() const { return is(Type::Int32) || is(Type::Int64); }
    bool isNumber() const { return isInteger() || is(Type::Double); }
    std::string_view getKey() const;

    bool getBool() const;
    int32_t getInt32() const;
    int64_t getInt64() const;
    /// The bits of the signed value, which is how UIDs are stored.
    uint64_t getUInt64() const { return static_cast<uint64_t>(getInt64()); }
    double getDouble() const;
    std::string getString() const { return std::string(getStringView()); }
    std::string_view getStringView() const;
    ObjectId getObjectId() const;
    Date getDate() const;
    Binary getBinary() const;
    View getDocument() const;
    ArrayView getArray() const;
    /// The value as the format stores it, whatever its type.
    Binary getRawValue() const;

    /// The value as a number, enumeration, string, Date, ObjectId, Document, or any container of these:
    /// `document["Points"].get<std::vector<double>>()`. Defined in "BVDataStorage/Bson/Document.h".
    template <class T>
    T get() const;

    /// The fallback when the member is missing or null. A member of another type still throws.
    template <class T>
    T getOr(T fallback) const
    {
        return *this && !is(Type::Null) ? get<T>() : std::move(fallback);
    }
    std::string getOr(const char* fallback) const { return *this && !is(Type::Null) ? getString() : fallback; }

    /// A member of this sub-document; missing when this is no document.
    Element operator[](std::string_view key) const;

private:
    friend class View;
    friend struct Native;

    [[noreturn]] void throwMismatch(std::string_view expected) const;

    const uint8_t* m_document = nullptr;
    uint32_t m_documentLength = 0;
    uint32_t m_offset = 0;
    uint32_t m_keyLength = 0;
    Type m_type = Type::Missing;
    std::string m_missingKey;
};

} // namespace bv::bson
