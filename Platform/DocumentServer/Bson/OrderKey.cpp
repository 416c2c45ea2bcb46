/*
 * Turns BSON values into byte strings whose plain byte comparison gives the order of the values.
 * `appendKey` writes the rank byte and then a form chosen by rank. Documents and arrays go through
 * `appendContent`, which calls `appendKey` again for what they hold. Values meant to be equal must
 * share a rank and be written alike.
 */
#include "DocumentServer/Bson/OrderKey.h"

#include "DocumentServer/Runtime/Error.h"

#include <cmath>

namespace bv::docserver {

namespace {

constexpr uint64_t signBit = uint64_t{1} << 63;

/// The greatest double that is not above the number, then what a large integer exceeds it by.
void appendNumber(std::string& key, const Value& value)
{
    double floor = value.asDouble();
    uint64_t excess = 0;
    if (value.type == Type::Int64) {
        const int64_t integer = value.asInteger();
        // `asDouble` can round a large integer up, and the excess would then be negative. 2^53 + 3
        // rounds to 2^53 + 4, so the step down gives 2^53 + 2 and an excess of 1. The largest
        // Int64 rounds to 2^63, which the cast cannot hold, so that test comes first.
        if (floor >= 0x1p63 || static_cast<int64_t>(floor) > integer)
            floor = std::nextafter(floor, -INFINITY);
        excess = integer - static_cast<int64_t>(floor);
    }
    // Negative zero becomes zero, as the two are equal but differ in their bits.
    const auto bits = std::bit_cast<uint64_t>(floor == 0 ? 0.0 : floor);
    // Inverting negatives makes greater magnitudes sort lower: -2.0 begins with 3F FF, -1.0 with
    // 40 0F and 1.0 with BF F0.
    appendBigEndian(key, bits & signBit ? ~bits : bits | signBit, 8);
    appendBigEndian(key, excess, 2);
}

/// A zero byte becomes 0 255, and 0 1 ends the text.
void appendText(std::string& key, std::string_view text)
{
    for (size_t zero; (zero = text.find('\0')) != std::string_view::npos; text.remove_prefix(zero + 1))
        key.append(text.substr(0, zero + 1)).push_back('\xFF');
    key.append(text).append({'\0', '\1'});
}

void appendContent(std::string& key, const Value& container)
{
    for (const auto& [name, value] : container.getContent()) {
        if (container.type == Type::Document) {
            // The rank stands before the name, so members compare by type first, then by name,
            // then by value.
            key += static_cast<char>(rankOf(value));
            appendText(key, name);
        }
        appendKey(key, value);
    }
    // Ranks begin at 1, so this zero sorts a container before a longer one that begins with the
    // same members.
    key += '\0';
}

} // namespace

Rank rankOf(const Value& value)
{
    switch (value.type) {
    case Type::MinKey: return Rank::MinKey;
    case Type::Missing:
    case Type::Undefined:
    case Type::Null: return Rank::Null;
    case Type::Double: return std::isnan(value.asDouble()) ? Rank::NotANumber : Rank::Number;
    case Type::Int32:
    case Type::Int64:
    case Type::Decimal: return Rank::Number;
    case Type::String:
    case Type::Symbol: return Rank::String;
    case Type::Document: return Rank::Document;
    case Type::Array: return Rank::Array;
    case Type::Binary: return Rank::Binary;
    case Type::ObjectId: return Rank::ObjectId;
    case Type::Boolean: return Rank::Boolean;
    case Type::Date: return Rank::Date;
    case Type::Timestamp: return Rank::Timestamp;
    case Type::Regex: return Rank::Regex;
    case Type::Pointer: return Rank::Pointer;
    case Type::Code: return Rank::Code;
    case Type::CodeWithScope: return Rank::CodeWithScope;
    case Type::MaxKey: break;
    }
    return Rank::MaxKey;
}

void appendKey(std::string& key, const Value& value)
{
    // A decimal inside a container is met only after earlier bytes were appended, so the caller's
    // string may then hold part of a key.
    if (value.type == Type::Decimal)
        refuse("comparison of the type", "decimal");

    const Rank rank = rankOf(value);
    const std::string_view bytes = value.bytes;
    key += static_cast<char>(rank);
    switch (rank) {
    case Rank::Number: appendNumber(key, value); break;
    case Rank::String:
    case Rank::Code: appendText(key, bytes.substr(4, bytes.size() - 5)); break;
    case Rank::Document:
    case Rank::Array: appendContent(key, value); break;
    // Dates are signed: flipping the sign bit puts those before 1970 below the later ones.
    case Rank::Date: appendBigEndian(key, load<uint64_t>(bytes.data()) ^ signBit, 8); break;
    case Rank::Timestamp: appendBigEndian(key, load<uint64_t>(bytes.data()), 8); break;
    case Rank::Binary:
    case Rank::Pointer:
    case Rank::CodeWithScope:
        // With the length in front, shorter values sort first. It replaces the little-endian
        // length that the value begins with.
        appendBigEndian(key, bytes.size(), 4);
        key += bytes.substr(4);
        break;
    case Rank::NotANumber: break;
    default: key += bytes;
    }
}

std::string keyOf(const Value& value)
{
    std::string key;
    appendKey(key, value);
    return key;
}

// `size` may be at most 8, the length of the buffer.
void appendBigEndian(std::string& key, uint64_t number, int size)
{
    char bytes[sizeof number];
    for (int index = 0; index < size; ++index)
        bytes[index] = static_cast<char>(number >> 8 * (size - 1 - index));
    key.append(bytes, size);
}

} // namespace bv::docserver
