#include "BVCore/Json/JsonDocument.h"

#include "BVCore/Json/JsonGetters.h"
#include "BVCore/Json/JsonTakenText.h"
#include "BVCore/Json/JsonText.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace bv {

namespace {

// Records hold documents by the thousand, and each would take rapidjson's default of 64 KiB with its first member.
constexpr std::size_t chunkSize = 4096;

/// Whether a number that no double can hold is too small rather than too big.
bool underflows(std::string_view number)
{
    const std::size_t exponentMark = std::min(number.find_first_of("eE"), number.size());
    const std::size_t point = std::min(number.find('.'), exponentMark);
    const auto magnitude = static_cast<std::int64_t>(point - number.find_first_of("123456789"));

    std::string_view exponentText = number.substr(std::min(exponentMark + 1, number.size()));
    if (exponentText.starts_with('+'))
        exponentText.remove_prefix(1);
    int exponent = 0;
    if (std::from_chars(exponentText.begin(), exponentText.end(), exponent).ec == std::errc::result_out_of_range)
        return exponentText.starts_with('-');
    return magnitude + exponent < 0;
}

/// Passes the reader's events on to a document. It limits the nesting and converts the numbers, because rapidjson's
/// conversion is inexact by default and, at full precision, reads outside its tables for extreme exponents.
class CheckedBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CheckedBuilder> {
public:
    explicit CheckedBuilder(rapidjson::Document& document) : m_document(document) {}

    bool hasMetTooBigNumber() const { return m_metTooBigNumber; }

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool String(const char* text, rapidjson::SizeType size, bool) { return m_document.String(text, size, true); }
    bool StartObject() { return ++m_depth <= JsonDocument::maxDepth && m_document.StartObject(); }
    bool StartArray() { return ++m_depth <= JsonDocument::maxDepth && m_document.StartArray(); }

    bool EndObject(rapidjson::SizeType size)
    {
        --m_depth;
        return m_document.EndObject(size);
    }

    bool EndArray(rapidjson::SizeType size)
    {
        --m_depth;
        return m_document.EndArray(size);
    }

    bool RawNumber(const char* text, rapidjson::SizeType size, bool)
    {
        const auto readsAs = [&](auto& number) {
            const auto [end, error] = std::from_chars(text, text + size, number);
            return error == std::errc() && end == text + size;
        };
        const bool isNegative = *text == '-';
        if (std::int64_t number = 0; isNegative && readsAs(number))
            return m_document.Int64(number);
        if (std::uint64_t number = 0; !isNegative && readsAs(number))
            return m_document.Uint64(number);
        if (double number = 0; readsAs(number))
            return m_document.Double(number);
        if (underflows({text, size}))
            return m_document.Double(isNegative ? -0.0 : 0.0);
        m_metTooBigNumber = true;
        return false;
    }

private:
    rapidjson::Document& m_document;
    int m_depth = 0;
    bool m_metTooBigNumber = false;
};

/// The text is changed. Its byte order mark is skipped, and offsets of errors are counted after it.
rapidjson::ParseResult parseInPlace(JsonDocument& target, std::string& buffer)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    const size_t start = std::string_view(buffer).starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    target.SetNull();
    target.GetAllocator().Clear();

    rapidjson::ParseResult result;
    auto generate = [&](rapidjson::Document& document) {
        constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
        rapidjson::InsituStringStream stream(buffer.data() + start);
        CheckedBuilder builder(document);
        result = rapidjson::Reader().Parse<flags>(stream, builder);
        if (builder.hasMetTooBigNumber())
            result.Set(rapidjson::kParseErrorNumberTooBig, result.Offset());
        return !result.IsError();
    };
    target.Populate(generate);
    return result;
}

} // namespace

JsonDocument::JsonDocument() : JsonDocument(rapidjson::kObjectType)
{}

JsonDocument::JsonDocument(rapidjson::Type rootType) : rapidjson::Document(rootType)
{
    // The only way to choose the chunk size of an allocator that the document owns.
    JsonAllocator* allocator = &GetAllocator();
    std::destroy_at(allocator);
    std::construct_at(allocator, chunkSize);
}

JsonDocument::JsonDocument(const JsonDocument& other) : JsonDocument()
{
    getRoot() = json::copy(other.getRoot(), GetAllocator());
}

// rapidjson's own move leaves its source without an allocator, so that a record which holds it could not be used again.
JsonDocument::JsonDocument(JsonDocument&& other) noexcept : JsonDocument()
{
    Swap(other);
}

JsonDocument& JsonDocument::operator=(const JsonDocument& other)
{
    return *this = JsonDocument(other);
}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept
{
    JsonDocument(std::move(other)).Swap(*this);
    return *this;
}

rapidjson::ParseResult JsonDocument::parse(std::string_view text)
{
    // Copied first: the text may lie in this very document.
    std::string buffer(text);
    return parseInPlace(*this, buffer);
}

bool JsonDocument::fromJson(std::string_view text)
{
    parse(text);
    return IsObject() || IsArray();
}

std::string JsonDocument::toJson() const
{
    return json::toJson(getRoot());
}

ConstJsonObject JsonDocument::getConstObject() const
{
    return (IsObject() ? getRoot() : json::getEmptyValues().object).GetObject();
}

ConstJsonArray JsonDocument::getConstArray() const
{
    return (IsArray() ? getRoot() : json::getEmptyValues().array).GetArray();
}

rapidjson::ParseResult json::parseTaking(JsonDocument& document, std::string&& text)
{
    std::string buffer(std::move(text));
    return parseInPlace(document, buffer);
}

} // namespace bv
