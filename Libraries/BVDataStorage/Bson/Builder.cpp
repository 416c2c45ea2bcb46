/*
 * Builds a BSON document in a libbson buffer that each builder owns alone. The append templates of
 * the header pick a put overload by C++ type, and that overload passes the matching libbson
 * function to write(), which turns a refusal into an exception. Members go to the end in call
 * order, and a repeated key is not looked for. Moving and extracting swap in a fresh document, so
 * the pointer stays usable.
 */
#include "BVDataStorage/Bson/Builder.h"

#include "BVDataStorage/Bson/Native.h"

#include <bit>

namespace bv::bson {

namespace {

/// Calls one of the library's append functions, which all begin with the document and the key.
template <class Function, class... Arguments>
void write(Function function, bson_t* document, std::string_view key, const Arguments&... arguments)
{
    // The format ends a key at its first zero byte, so such a key would be cut short.
    const bool keyIsValid = key.find('\0') == std::string_view::npos;
    // The length is passed because a string view need not be terminated, and an empty one may have
    // a null address.
    if (!keyIsValid || !function(document, key.empty() ? "" : key.data(), static_cast<int>(key.size()), arguments...))
        throw Exception("The member \"" + std::string(key) + "\" cannot be added to the document");
}

// Keeps a length within int: 3000000000 would turn negative, which libbson takes as a request to
// measure the text itself.
int checkedLength(size_t length)
{
    if (!std::in_range<int>(length))
        throw Exception("The value is too large for a document");
    return static_cast<int>(length);
}

} // namespace

Builder::Builder() : m_document(bson_new())
{}

// Delegating first means that the destructor still frees the document if appendAll() throws.
Builder::Builder(View members) : Builder()
{
    appendAll(members);
}

Builder::~Builder()
{
    bson_destroy(m_document);
}

Builder::Builder(Builder&& other) : m_document(std::exchange(other.m_document, bson_new()))
{}

Builder& Builder::operator=(Builder&& other) noexcept
{
    // The other builder receives the old document and frees it in its own destructor.
    std::swap(m_document, other.m_document);
    return *this;
}

Builder& Builder::appendAll(View members)
{
    if (!bson_concat(m_document, NativeView(members)))
        throw Exception("The members cannot be added to the document");
    return *this;
}

View Builder::getView() const
{
    return Native::view(m_document);
}

Document Builder::extract()
{
    // The returned document takes ownership of the buffer, so the builder must go on with a new
    // one.
    return Native::adopt(std::exchange(m_document, bson_new()));
}

void Builder::clear()
{
    bson_reinit(m_document);
}

void Builder::put(std::string_view key, bool value)
{
    write(bson_append_bool, m_document, key, value);
}

void Builder::put(std::string_view key, int32_t value)
{
    write(bson_append_int32, m_document, key, value);
}

// An unsigned 32-bit 4000000000 arrives here too, as it has no signed 32-bit form.
void Builder::put(std::string_view key, int64_t value)
{
    write(bson_append_int64, m_document, key, value);
}

void Builder::put(std::string_view key, double value)
{
    write(bson_append_double, m_document, key, value);
}

void Builder::put(std::string_view key, std::string_view value)
{
    // The library would store a null for an empty text without an address.
    write(bson_append_utf8, m_document, key, value.empty() ? "" : value.data(), checkedLength(value.size()));
}

void Builder::put(std::string_view key, std::nullptr_t)
{
    write(bson_append_null, m_document, key);
}

void Builder::put(std::string_view key, const ObjectId& value)
{
    const auto id = std::bit_cast<bson_oid_t>(value.getBytes());
    write(bson_append_oid, m_document, key, &id);
}

void Builder::put(std::string_view key, Date value)
{
    write(bson_append_date_time, m_document, key, value.millisecondsSinceEpoch);
}

void Builder::put(std::string_view key, const Regex& value)
{
    write(bson_append_regex, m_document, key, value.pattern.c_str(), value.options.c_str());
}

void Builder::put(std::string_view key, Binary value)
{
    // Gives empty data a valid address to go with its length of 0.
    constexpr uint8_t none = 0;
    write(bson_append_binary, m_document, key, BSON_SUBTYPE_BINARY, value.empty() ? &none : value.data(),
          static_cast<uint32_t>(checkedLength(value.size())));
}

void Builder::put(std::string_view key, View value)
{
    write(bson_append_document, m_document, key, NativeView(value));
}

void Builder::put(std::string_view key, ArrayView value)
{
    write(bson_append_array, m_document, key, NativeView(value.asDocument()));
}

void Builder::put(std::string_view key, const Element& value)
{
    // The iterator stands on the member in its source document, from which libbson copies type and
    // value under the new key.
    const bson_iter_t iterator = Native::locate(value);
    write(bson_append_iter, m_document, key, &iterator);
}

} // namespace bv::bson
