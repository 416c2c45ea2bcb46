#include "Bravine/Text/CanonicalJson.h"

#include "BVSystem/Text/NumberText.h"
#include "Bravine/Text/Characters.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace bv::host {
namespace {

/// The services' parsers recurse, so an unbounded depth would let any caller overflow their stack.
constexpr size_t MaxDepth = 512;

bool isInteger64(std::string_view number)
{
    return NumberText::parse<int64_t>(number) || NumberText::parse<uint64_t>(number);
}

/// Empty when the number is too large for a double. One that is too small is zero.
std::optional<double> toDouble(std::string_view number)
{
    if (const std::optional<double> value = NumberText::parse<double>(number))
        return value;

    const bool isNegative = number.starts_with('-');
    const size_t exponent = number.find_first_of("eE");
    const bool isTiny = exponent == std::string_view::npos ? number[isNegative] == '0' : number[exponent + 1] == '-';
    return isTiny ? std::optional(isNegative ? -0.0 : 0.0) : std::nullopt;
}

/// Receives the parser's events. Every value is written with a comma behind it, so that members can change places;
/// the bracket that closes a container replaces the last comma.
class CanonicalWriter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CanonicalWriter> {
public:
    explicit CanonicalWriter(size_t expectedSize) { m_output.reserve(expectedSize + 1); }

    std::string takeOutput()
    {
        m_output.pop_back();
        if (m_reorderings.empty())
            return std::move(m_output);

        std::ranges::sort(m_reorderings, {}, &Reordering::start);
        std::string result;
        result.reserve(m_output.size());
        writeReordered(result, 0, m_output.size());
        return result;
    }

    /// Why an event was refused, or null.
    const char* getRefusal() const { return m_refusal; }

    bool Null() { return writeValue("null"); }
    bool Bool(bool value) { return writeValue(value ? "true" : "false"); }
    bool String(const char* text, rapidjson::SizeType length, bool) { return writeString({text, length}, ','); }
    bool StartArray() { return open('['); }
    bool EndArray(rapidjson::SizeType) { return close(']'); }
    bool StartObject() { return open('{'); }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        const std::string_view number(text, length);
        if (isInteger64(number))
            return writeValue(number);

        const std::optional<double> value = toDouble(number);
        if (!value)
            return refuse("Number too big to be stored in double.");
        const std::string shortest = NumberText::toText(*value);
        return writeValue(shortest.find_first_of(".e") == std::string::npos ? shortest + ".0" : shortest);
    }

    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        m_members.push_back({{text, length}, m_output.size(), 0});
        return writeString({text, length}, ':');
    }

    bool EndObject(rapidjson::SizeType memberCount)
    {
        const auto first = m_members.end() - memberCount;
        if (std::ranges::adjacent_find(first, m_members.end(), std::greater_equal(), &Member::name) != m_members.end())
            noteOrderOfMembersFrom(first);
        m_members.erase(first, m_members.end());
        return close('}');
    }

private:
    /// A member of an object that is still open, and its place in the output.
    struct Member {
        std::string_view name;
        size_t start;
        size_t end;
    };

    /// A stretch of the output.
    struct Span {
        size_t start;
        size_t end;
    };

    /// An object whose members are written in another order than they came. Moving them at once would copy the
    /// content of each enclosing object again at its own end, so only their order is kept, and the result is put
    /// together once at the end.
    struct Reordering {
        /// From the opening brace to the last character before the closing one.
        size_t start;
        size_t end;
        /// Of m_memberSpans, in the order in which they are written, without their commas.
        size_t firstSpan;
        size_t spanCount;
    };

    void noteOrderOfMembersFrom(std::vector<Member>::iterator first)
    {
        // Every member but the last is followed by the comma of its value, and so is the last one for now.
        const auto last = m_members.end();
        for (auto member = first; member != last; ++member)
            member->end = (member + 1 == last ? m_output.size() : member[1].start) - 1;

        const size_t brace = first->start - 1;
        std::ranges::stable_sort(first, last, {}, &Member::name);
        const size_t firstSpan = m_memberSpans.size();
        for (auto member = first; member != last; ++member) {
            if (member + 1 == last || member[1].name != member->name)
                m_memberSpans.push_back({member->start, member->end});
        }
        m_reorderings.push_back({brace, m_output.size() - 1, firstSpan, m_memberSpans.size() - firstSpan});
    }

    /// Writes the output from `start` to `end`, with the members of the objects that lie inside in their order.
    void writeReordered(std::string& result, size_t start, size_t end) const
    {
        const auto startsAtOrAfter = [this](auto from, size_t position) {
            return std::lower_bound(from, m_reorderings.end(), position,
                                    [](const Reordering& object, size_t at) { return object.start < at; });
        };
        size_t position = start;
        for (auto object = startsAtOrAfter(m_reorderings.begin(), position);
             object != m_reorderings.end() && object->start < end; object = startsAtOrAfter(object + 1, position)) {
            result.append(m_output, position, object->start + 1 - position);
            for (size_t index = 0; index < object->spanCount; ++index) {
                if (index > 0)
                    result += ',';
                const Span& member = m_memberSpans[object->firstSpan + index];
                writeReordered(result, member.start, member.end);
            }
            position = object->end;
        }
        result.append(m_output, position, end - position);
    }

    bool writeValue(std::string_view text)
    {
        m_output.append(text) += ',';
        return true;
    }

    bool writeString(std::string_view text, char separator)
    {
        // Checked after decoding, because an escape can name half a surrogate pair.
        if (!isValidUtf8(text))
            return refuse("Invalid encoding in string.");
        appendJsonString(m_output, text);
        m_output += separator;
        return true;
    }

    bool open(char bracket)
    {
        m_output += bracket;
        return ++m_depth <= MaxDepth || refuse("Values are nested too deeply.");
    }

    bool close(char bracket)
    {
        --m_depth;
        if (m_output.back() == ',')
            m_output.pop_back();
        return writeValue({&bracket, 1});
    }

    bool refuse(const char* reason)
    {
        m_refusal = reason;
        return false;
    }

    std::string m_output;
    std::vector<Member> m_members;
    std::vector<Span> m_memberSpans;
    std::vector<Reordering> m_reorderings;
    size_t m_depth = 0;
    const char* m_refusal = nullptr;
};

[[noreturn]] void throwSyntaxError(const std::string& reason, size_t offset)
{
    throw JsonSyntaxError(reason + " (at byte " + std::to_string(offset) + ")");
}

} // namespace

std::string toCanonicalJson(std::string text)
{
    if (text.size() > std::numeric_limits<rapidjson::SizeType>::max())
        throw JsonSyntaxError("The document is larger than 4 GiB.");
    // The parser would take a NUL for the end of the text.
    if (const size_t position = text.find('\0'); position != std::string::npos)
        throwSyntaxError("Unescaped NUL character.", position);

    CanonicalWriter writer(text.size());
    rapidjson::InsituStringStream input(text.data());
    const rapidjson::ParseResult result =
        rapidjson::Reader().Parse<rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag>(input, writer);
    if (result.IsError()) {
        const char* const refusal = writer.getRefusal();
        throwSyntaxError(refusal ? refusal : rapidjson::GetParseError_En(result.Code()), result.Offset());
    }
    // The text is no longer needed, and a body may be as large as the result.
    std::string().swap(text);
    return writer.takeOutput();
}

void appendJsonString(std::string& output, std::string_view text)
{
    constexpr std::string_view Abbreviated = "\"\\\b\f\n\r\t";
    constexpr std::string_view Abbreviations = "\"\\bfnrt";
    constexpr std::string_view HexDigits = "0123456789abcdef";
    const auto needsEscape = [](unsigned char byte) { return byte < ' ' || byte == '"' || byte == '\\'; };

    output += '"';
    while (true) {
        const size_t plainLength = std::ranges::find_if(text, needsEscape) - text.begin();
        output.append(text, 0, plainLength);
        if (plainLength == text.size())
            break;

        const char character = text[plainLength];
        if (const size_t index = Abbreviated.find(character); index != std::string_view::npos)
            output += {'\\', Abbreviations[index]};
        else
            output += {'\\', 'u', '0', '0', HexDigits[character >> 4], HexDigits[character & 15]};
        text.remove_prefix(plainLength + 1);
    }
    output += '"';
}

} // namespace bv::host
