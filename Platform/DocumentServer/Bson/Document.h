#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace bv::docserver {

inline constexpr size_t maxDocumentSize = 16 * 1024 * 1024;

enum class Type : uint8_t {
    Missing = 0,
    Double,
    String,
    Document,
    Array,
    Binary,
    Undefined,
    ObjectId,
    Boolean,
    Date,
    Null,
    Regex,
    Pointer,
    Code,
    Symbol,
    CodeWithScope,
    Int32,
    Timestamp,
    Int64,
    Decimal,
    MaxKey = 0x7F,
    MinKey = 0xFF
};

static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from BSON as they are");

template <typename Number>
Number load(const char* bytes)
{
    Number number;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

class Document;

/// A view of one BSON value. The accessors throw a type mismatch when the value is of another type.
struct Value {
    Type type = Type::Missing;
    std::string_view bytes;

    explicit operator bool() const { return type != Type::Missing; }
    bool isNumber() const { return type == Type::Double || type == Type::Int32 || type == Type::Int64; }
    bool isContainer() const { return type == Type::Document || type == Type::Array; }

    std::string_view asString() const;
    std::string_view asBinary() const;
    Document asDocument() const;
    Document asArray() const;
    double asDouble() const;
    /// Any number without a fraction.
    int64_t asInteger() const;
    /// A Boolean or a number. A missing value is false.
    bool asFlag() const;

    /// The members of a document or the elements of an array.
    Document getContent() const;
    /// A short form for error messages.
    std::string describe() const;
};

struct Member {
    std::string_view name;
    Value value;
};

/// A view of a well-formed BSON document or array. Bytes from outside pass `validate` first.
class Document {
public:
    class Iterator {
    public:
        explicit Iterator(const char* position) { read(position); }

        const Member& operator*() const { return m_member; }
        const Member* operator->() const { return &m_member; }
        void operator++() { read(m_member.value.bytes.data() + m_member.value.bytes.size()); }
        bool operator==(std::default_sentinel_t) const { return !m_member.value; }

    private:
        void read(const char* position);

        Member m_member;
    };

    Document() : m_bytes("\5\0\0\0\0", 5) {}
    explicit Document(std::string_view bytes) : m_bytes(bytes) {}

    /// Checks and returns the document with which the bytes begin. Limits the nesting, so that code may recurse.
    static Document validate(std::string_view bytes);

    Iterator begin() const { return Iterator(m_bytes.data() + sizeof(int32_t)); }
    std::default_sentinel_t end() const { return {}; }
    bool isEmpty() const { return begin() == end(); }

    /// The first member of that name, or a missing value.
    Value operator[](std::string_view name) const;
    /// The first member of that name, which must exist.
    Value require(std::string_view name) const;
    /// Whether the first member's name begins with "$".
    bool holdsOperators() const { return begin()->name.starts_with('$'); }
    /// Refuses any member but those in the blank-separated list; `kind` says in the error what members are here.
    void allowOnly(std::string_view names, std::string_view kind) const;

    std::string_view getBytes() const { return m_bytes; }
    Value asValue() const { return {Type::Document, m_bytes}; }

private:
    std::string_view m_bytes;
};

/// Whether a blank-separated list holds the name.
bool isListed(std::string_view names, std::string_view name);

} // namespace bv::docserver
