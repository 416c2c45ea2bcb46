#pragma once

#include "BVDataStorage/Export.h"

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bv::bson {

/// A member that is missing or of another type, or bytes or text that are no document.
class BV_DATA_STORAGE_EXPORT Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The type bytes of the BSON format. An absent member has the type Missing.
enum class Type : uint8_t {
    Missing = 0x00,
    Double = 0x01,
    String = 0x02,
    Document = 0x03,
    Array = 0x04,
    Binary = 0x05,
    Undefined = 0x06,
    ObjectId = 0x07,
    Boolean = 0x08,
    Date = 0x09,
    Null = 0x0A,
    Regex = 0x0B,
    DbPointer = 0x0C,
    Code = 0x0D,
    Symbol = 0x0E,
    CodeWithScope = 0x0F,
    Int32 = 0x10,
    Timestamp = 0x11,
    Int64 = 0x12,
    Decimal128 = 0x13,
    MaxKey = 0x7F,
    MinKey = 0xFF
};

/// Borrowed bytes, stored as binary data.
using Binary = std::span<const uint8_t>;

struct Date {
    int64_t millisecondsSinceEpoch = 0;

    auto operator<=>(const Date&) const = default;
};

struct Regex {
    std::string pattern;
    std::string options = {};
};

class BV_DATA_STORAGE_EXPORT ObjectId {
public:
    using Bytes = std::array<uint8_t, 12>;

    /// All zeros.
    ObjectId() = default;
    explicit ObjectId(const Bytes& bytes) : m_bytes(bytes) {}
    /// Throws unless the text is 24 hexadecimal digits.
    explicit ObjectId(std::string_view text);

    static ObjectId generate();

    const Bytes& getBytes() const { return m_bytes; }
    /// 24 lower-case hexadecimal digits.
    std::string toString() const;

    auto operator<=>(const ObjectId&) const = default;

private:
    Bytes m_bytes{};
};

} // namespace bv::bson
