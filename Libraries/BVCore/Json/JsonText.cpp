/*
 * Turns JSON values into compact or indented text, and parse failures into messages. All writing
 * runs through writeText, which owns the buffer and hands its callback a writer that puts null for
 * non-finite numbers. On the error side, describeInvalidJson first asks findNonFiniteNumber
 * whether the parser stopped at a token such as NaN, and otherwise falls back on the table of
 * error texts.
 */
#include "BVCore/Json/JsonText.h"

#include "BVCore/Text/EnumTexts.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>

namespace bv::json {

namespace {

using namespace rapidjson;

constexpr auto errorTexts = makeEnumTexts<ParseErrorCode>({
    {kParseErrorNone, "None"},
    {kParseErrorDocumentEmpty, "The document is empty"},
    {kParseErrorDocumentRootNotSingular, "The document root must not follow by other values"},
    {kParseErrorValueInvalid, "Invalid value"},
    {kParseErrorObjectMissName, "Missing a name for object member"},
    {kParseErrorObjectMissColon, "Missing a colon after a name of object member"},
    {kParseErrorObjectMissCommaOrCurlyBracket, "Missing a comma or curly backet '}' after an object member"},
    {kParseErrorArrayMissCommaOrSquareBracket, "Missing a comma or square bracket ']' after an array element"},
    {kParseErrorStringUnicodeEscapeInvalidHex, "Incorrect hex digit after \\u escape in string"},
    {kParseErrorStringUnicodeSurrogateInvalid, "The surrogate pair in string is invalid"},
    {kParseErrorStringEscapeInvalid, "Invalid escape character in string"},
    {kParseErrorStringMissQuotationMark, "Missing a closing quotation mark in string"},
    {kParseErrorStringInvalidEncoding, "Invalid encoding in string"},
    {kParseErrorNumberTooBig, "Number too big to be stored in double"},
    {kParseErrorNumberMissFraction, "Miss fraction part in number"},
    {kParseErrorNumberMissExponent, "Miss exponent in number"},
    {kParseErrorTermination, "Parsing was terminated"},
    {kParseErrorUnspecificSyntaxError, "Unspecific syntax error"},
});

/// rapidjson's writers give up in mid-text at a number that is not finite.
template <typename Base>
class FiniteWriter : public Base {
public:
    using Base::Base;

    // Hides Base::Double rather than overriding it, so it works only while the writer is passed
    // under its own type, as the auto& parameters below do. Through a Base& the early stop would
    // be back.
    bool Double(double value) { return std::isfinite(value) ? Base::Double(value) : Base::Null(); }
};

template <typename Base, typename Write>
std::string writeText(Write write)
{
    StringBuffer buffer;
    FiniteWriter<Base> writer(buffer);
    write(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

using CompactWriter = rapidjson::Writer<StringBuffer>;

} // namespace

std::string toJson(const JsonValue& value)
{
    return writeText<CompactWriter>([&](auto& writer) { value.Accept(writer); });
}

std::string toJson(const ConstJsonObject& object)
{
    // A view is no JsonValue, so the braces are written here. The writer sets colons and commas by
    // counting the values of a level, hence each name must go in right before its value.
    return writeText<CompactWriter>([&](auto& writer) {
        writer.StartObject();
        for (const auto& member : object) {
            member.name.Accept(writer);
            member.value.Accept(writer);
        }
        writer.EndObject();
    });
}

std::string toJson(const ConstJsonArray& array)
{
    return writeText<CompactWriter>([&](auto& writer) {
        writer.StartArray();
        for (const JsonValue& entry : array)
            entry.Accept(writer);
        writer.EndArray();
    });
}

std::string toPrettyString(const JsonValue& value)
{
    return writeText<PrettyWriter<StringBuffer>>([&](auto& writer) { value.Accept(writer); });
}

std::string toErrorString(ParseErrorCode code)
{
    return std::string(errorTexts.findText(code).value_or("Unknown error"));
}

std::string toErrorString(ParseErrorCode code, std::uint64_t offset)
{
    // These two stay without a position; other codes read like "Invalid value (at offset 7)".
    if (code == kParseErrorNone || code == kParseErrorDocumentEmpty)
        return toErrorString(code);
    return toErrorString(code) + " (at offset " + std::to_string(offset) + ")";
}

std::string toErrorString(const ParseResult& result)
{
    return toErrorString(result.Code(), result.Offset());
}

// The token returned points at a literal of this function, not into the text, so it may outlive
// the text.
std::optional<std::string_view> findNonFiniteNumber(std::string_view text, const ParseResult& result)
{
    if (!result.IsError())
        return std::nullopt;
    // The parser stops at the token, or behind the sign of "-Infinity".
    const std::size_t offset = result.Offset();
    // The order matters: in [-Infinity] the parser stops at offset 2, behind the sign, where
    // "Infinity" would match too and lose the minus.
    for (const std::string_view token : {"-Infinity", "Infinity", "NaN"}) {
        for (const std::size_t start : {offset, offset - 1}) {
            // At offset 0, offset - 1 wraps to the largest std::size_t, which the first test
            // rejects. The second keeps substr from throwing for a start beyond the text.
            if (start <= offset && start < text.size() && text.substr(start).starts_with(token))
                return token;
        }
    }
    return std::nullopt;
}

// The offset printed is the parser's, so [-Infinity] is reported at 2 although its minus stands at
// 1. A result without an error gives "None".
std::string describeInvalidJson(std::string_view text, const ParseResult& result)
{
    if (const std::optional<std::string_view> token = findNonFiniteNumber(text, result))
        return std::string(*token) + " is no number that JSON can hold (at offset " + std::to_string(result.Offset()) +
               ")";
    return toErrorString(result);
}

} // namespace bv::json
