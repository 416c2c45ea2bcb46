/*
 * Reads typed values out of one BSON member. Each typed getter states the type it accepts to
 * Native::expect(), which yields a libbson iterator on the member, and then reads the value
 * through it. Strings, binary data, sub-documents and arrays come back as views into the
 * document's bytes, so they must not outlive it.
 */
#include "BVDataStorage/Bson/Element.h"

#include "BVDataStorage/Bson/Native.h"

#include <bit>

namespace bv::bson {

std::string_view Element::getKey() const
{
    if (!*this)
        return m_missingKey;
    // The key follows the type byte, which stands at the member's offset.
    return {reinterpret_cast<const char*>(m_document) + m_offset + sizeof(Type), m_keyLength};
}

bool Element::getBool() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::Boolean), "a Boolean");
    return bson_iter_bool(&iterator);
}

int32_t Element::getInt32() const
{
    // Goes through getInt64() and a range check, so a stored 3000000000 throws instead of
    // wrapping.
    return get<int32_t>();
}

int64_t Element::getInt64() const
{
    // The check comes first because the libbson conversion would also accept doubles and Booleans.
    const bson_iter_t iterator = Native::expect(*this, isInteger(), "an integer");
    return bson_iter_as_int64(&iterator);
}

double Element::getDouble() const
{
    const bson_iter_t iterator = Native::expect(*this, isNumber(), "a number");
    return bson_iter_as_double(&iterator);
}

std::string_view Element::getStringView() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::String), "a string");
    uint32_t length = 0;
    // The pointer leads into the document, not into the local iterator, so it stays valid after
    // the return.
    const char* text = bson_iter_utf8(&iterator, &length);
    return {text, length};
}

ObjectId Element::getObjectId() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::ObjectId), "an object ID");
    return ObjectId(std::bit_cast<ObjectId::Bytes>(*bson_iter_oid(&iterator)));
}

Date Element::getDate() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::Date), "a date");
    return {bson_iter_date_time(&iterator)};
}

Binary Element::getBinary() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::Binary), "binary data");
    uint32_t length = 0;
    const uint8_t* bytes = nullptr;
    bson_iter_binary(&iterator, nullptr, &length, &bytes);
    return {bytes, length};
}

View Element::getDocument() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::Document), "a document");
    uint32_t length = 0;
    const uint8_t* bytes = nullptr;
    bson_iter_document(&iterator, &length, &bytes);
    return View({bytes, length});
}

ArrayView Element::getArray() const
{
    const bson_iter_t iterator = Native::expect(*this, is(Type::Array), "an array");
    uint32_t length = 0;
    const uint8_t* bytes = nullptr;
    bson_iter_array(&iterator, &length, &bytes);
    return ArrayView(View({bytes, length}));
}

Binary Element::getRawValue() const
{
    // Skips the type byte, the key and its terminating zero. With the key "a" at offset 4 the
    // value starts at 4 + 1 + 1 + 1 = 7; an int32 ends at 11, which leaves 4 bytes.
    const uint32_t keyEnd = m_offset + sizeof(Type) + m_keyLength + 1;
    return {m_document + keyEnd, Native::locate(*this).next_off - keyEnd};
}

Element Element::operator[](std::string_view key) const
{
    // Looking in an empty view lets lookups be chained: a gap anywhere gives a missing element,
    // and only a getter throws.
    return (is(Type::Document) ? getDocument() : View())[key];
}

void Element::throwMismatch(std::string_view expected) const
{
    // An element without a key is called "The value", so the message never quotes an empty name.
    const std::string subject = getKey().empty() ? "The value" : "The member \"" + std::string(getKey()) + "\"";
    throw Exception(subject + (*this ? " is not " + std::string(expected) : " is missing"));
}

} // namespace bv::bson
