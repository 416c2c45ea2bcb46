/*
 * Checks BSON bytes and reads them in place, without copying the values. `Document::validate`
 * walks through the whole structure and throws where a length, a closing zero or a type does not
 * fit. The iterator and the conversions of `Value` take lengths from the bytes without checking
 * them again, so input from outside must pass `validate` first.
 */
#include "DocumentServer/Bson/Document.h"

#include "DocumentServer/Runtime/Error.h"

#include <charconv>
#include <cmath>

namespace bv::docserver {

namespace {

// Bounds the recursion of `validateDocument` and `validateValue`, and with it the stack that a
// small, deeply nested message can use. The outermost document counts as 1.
constexpr int maxDepth = 200;
constexpr size_t objectIdSize = 12;

void check(bool condition)
{
    if (!condition)
        throw Error(codes::InvalidBSON, "Malformed BSON");
}

[[noreturn]] void throwMismatch(const Value& value, std::string_view expected)
{
    throw Error(codes::TypeMismatch, "Expected ", expected, " but found ", value.describe());
}

/// The size of a value, for which a leading length or the ends of a regular expression must be readable.
size_t sizeOf(Type type, const char* bytes)
{
    switch (type) {
    case Type::Undefined:
    case Type::Null:
    case Type::MinKey:
    case Type::MaxKey: return 0;
    case Type::Boolean: return 1;
    case Type::Int32: return 4;
    case Type::Double:
    case Type::Date:
    case Type::Timestamp:
    case Type::Int64: return 8;
    case Type::ObjectId: return objectIdSize;
    case Type::Decimal: return 16;
    case Type::Document:
    case Type::Array:
    // This length includes its own four bytes, unlike those of strings and binary data below.
    case Type::CodeWithScope: return load<uint32_t>(bytes);
    case Type::String:
    case Type::Code:
    // The stored length counts the text and its closing zero: "ab" has length 3 and takes 7 bytes.
    // The sum is made as `size_t`, so that with 64 bits a huge length cannot wrap round to a small
    // one.
    case Type::Symbol: return size_t{4} + load<uint32_t>(bytes);
    case Type::Binary: return size_t{5} + load<uint32_t>(bytes);
    case Type::Pointer: return size_t{4} + load<uint32_t>(bytes) + objectIdSize;
    case Type::Regex: {
        const size_t patternSize = std::strlen(bytes) + 1;
        return patternSize + std::strlen(bytes + patternSize) + 1;
    }
    // `Type::Missing`, at which the iterator stops, lands here too, so it cannot pass as a
    // member's type.
    default: throw Error(codes::InvalidBSON, "Malformed BSON: unknown type");
    }
}

// Returns the size with the closing zero, so that the caller can step straight to what follows.
size_t validateName(std::string_view bytes)
{
    const size_t end = bytes.find('\0');
    check(end != std::string_view::npos);
    return end + 1;
}

size_t validateString(std::string_view bytes)
{
    check(bytes.size() > 4);
    const size_t size = sizeOf(Type::String, bytes.data());
    // More than 4 means that at least the closing zero is there; `asString` subtracts 5 from the
    // size and would wrap round without it.
    check(size > 4 && size <= bytes.size() && bytes[size - 1] == 0);
    return size;
}

size_t validateDocument(std::string_view bytes, int depth);

// Makes sure that whatever `sizeOf` is going to read lies within the bytes, and only then asks it
// for the size. The nesting depth grows here, with each document, array or scope.
size_t validateValue(Type type, std::string_view bytes, int depth)
{
    switch (type) {
    case Type::Document:
    case Type::Array: return validateDocument(bytes, depth + 1);
    case Type::String:
    case Type::Code:
    case Type::Symbol:
    // For a pointer this covers only the string; the comparison at the end covers the 12 bytes
    // after it.
    case Type::Pointer: validateString(bytes); break;
    // Both texts must end within the bytes, or `strlen` in `sizeOf` would run on beyond them.
    case Type::Regex: validateName(bytes.substr(validateName(bytes))); break;
    case Type::Boolean: check(!bytes.empty() && static_cast<uint8_t>(bytes[0]) <= 1); break;
    case Type::Binary: check(bytes.size() > 4); break;
    case Type::CodeWithScope: {
        check(bytes.size() > 4);
        const size_t scopeStart = 4 + validateString(bytes.substr(4));
        // The total in front must match its parts exactly: 4 bytes of length, 6 for the code "a"
        // and 5 for an empty scope make 15.
        check(scopeStart + validateDocument(bytes.substr(scopeStart), depth + 1) == sizeOf(type, bytes.data()));
        break;
    }
    default: break;
    }
    const size_t size = sizeOf(type, bytes.data());
    check(size <= bytes.size());
    return size;
}

size_t validateDocument(std::string_view bytes, int depth)
{
    if (depth > maxDepth)
        throw Error(codes::InvalidBSON, "The document is nested too deeply");
    check(bytes.size() > 4);
    const size_t size = load<uint32_t>(bytes.data());
    check(size > 4 && size <= bytes.size() && bytes[size - 1] == 0);

    // Leaves out the length and the closing zero, so that no member can reach over the end of its
    // document. One Int32 named "a" makes a document of 12 bytes, and the 7 walked here are 1 of
    // type, 2 of name and 4 of value.
    for (std::string_view rest = bytes.substr(4, size - 5); !rest.empty();) {
        const auto type = static_cast<Type>(rest[0]);
        rest.remove_prefix(1);
        rest.remove_prefix(validateName(rest));
        rest.remove_prefix(validateValue(type, rest, depth));
    }
    return size;
}

std::string toHex(std::string_view bytes)
{
    std::string text;
    // Unsigned, because a negative byte would index in front of the digits.
    for (const unsigned char byte : bytes)
        text.append({"0123456789abcdef"[byte >> 4], "0123456789abcdef"[byte & 15]});
    return text;
}

} // namespace

std::string_view Value::asString() const
{
    if (type != Type::String)
        throwMismatch(*this, "a string");
    // Cuts off the length and the closing zero: of the 7 bytes for "ab", 2 remain.
    return bytes.substr(4, bytes.size() - 5);
}

std::string_view Value::asBinary() const
{
    if (type != Type::Binary)
        throwMismatch(*this, "binary data");
    // Skips four bytes of length and one of subtype.
    return bytes.substr(5);
}

Document Value::asDocument() const
{
    if (type != Type::Document)
        throwMismatch(*this, "a document");
    return Document(bytes);
}

Document Value::asArray() const
{
    if (type != Type::Array)
        throwMismatch(*this, "an array");
    return Document(bytes);
}

double Value::asDouble() const
{
    // Integers beyond 2^53 may be rounded.
    return type == Type::Double ? load<double>(bytes.data()) : static_cast<double>(asInteger());
}

int64_t Value::asInteger() const
{
    if (type == Type::Int32)
        return load<int32_t>(bytes.data());
    if (type == Type::Int64)
        return load<int64_t>(bytes.data());
    if (type != Type::Double)
        throwMismatch(*this, "a number");
    const double number = asDouble();
    // Negated so that NaN, for which the comparison is false, is refused as well. The bound keeps
    // the cast below defined. So 3.0 passes as 3, while 3.5 and 2^63 are refused.
    if (!(std::abs(number) < 0x1p63) || number != std::trunc(number))
        throwMismatch(*this, "a whole number");
    return static_cast<int64_t>(number);
}

bool Value::asFlag() const
{
    if (isNumber())
        return asDouble() != 0;
    // A missing field counts as false, so callers need not test for an option that was left out.
    if (type != Type::Boolean && type != Type::Missing)
        throwMismatch(*this, "a Boolean");
    return type == Type::Boolean && bytes[0] != 0;
}

Document Value::getContent() const
{
    return isContainer() ? Document(bytes) : Document();
}

std::string Value::describe() const
{
    // Keeps error messages short. The bytes include 5 that are not text, so up to 195 bytes of
    // text are quoted.
    constexpr size_t maxQuotedLength = 200;
    switch (type) {
    case Type::Missing: return "nothing";
    case Type::Null: return "null";
    case Type::Boolean: return asFlag() ? "true" : "false";
    case Type::Int32:
    case Type::Int64: return std::to_string(asInteger());
    case Type::Double: {
        char text[32];
        return {text, std::to_chars(text, std::end(text), asDouble()).ptr};
    }
    case Type::String: return bytes.size() > maxQuotedLength ? "a long string" : concat({"\"", asString(), "\""});
    case Type::ObjectId: return concat({"ObjectId('", toHex(bytes), "')"});
    case Type::Document: return "a document";
    case Type::Array: return "an array";
    default: return "a value of BSON type " + std::to_string(static_cast<int>(type));
    }
}

void Document::Iterator::read(const char* position)
{
    const auto type = static_cast<Type>(*position);
    if (type == Type::Missing) {
        m_member = {};
        return;
    }
    m_member.name = position + 1;
    // Steps over the type, the name and its closing zero: with the name "ab" the value starts 4
    // bytes after the position.
    const char* value = position + m_member.name.size() + 2;
    m_member.value = {type, {value, sizeOf(type, value)}};
}

Document Document::validate(std::string_view bytes)
{
    // The result ends where the document does; bytes after it are not refused, only left out.
    return Document(bytes.substr(0, validateDocument(bytes, 1)));
}

Value Document::operator[](std::string_view name) const
{
    // Searches from the front, so the first of several members with the same name wins.
    for (const Member& member : *this)
        if (member.name == name)
            return member.value;
    return {};
}

Value Document::require(std::string_view name) const
{
    const Value value = (*this)[name];
    if (!value)
        throw Error(codes::FailedToParse, "The field '", name, "' is required");
    return value;
}

void Document::allowOnly(std::string_view names, std::string_view kind) const
{
    for (const Member& member : *this)
        if (!isListed(names, member.name))
            refuse(kind, member.name);
}

// Compares whole names in a list separated by single spaces. In "db collection" the first round
// takes "db" and removes 3 characters, and the second takes "collection" and empties the list;
// "coll" is not found.
bool isListed(std::string_view names, std::string_view name)
{
    while (!names.empty()) {
        const std::string_view first = names.substr(0, names.find(' '));
        if (first == name)
            return true;
        names.remove_prefix(std::min(first.size() + 1, names.size()));
    }
    return false;
}

} // namespace bv::docserver
