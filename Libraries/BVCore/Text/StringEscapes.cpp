/*
 * Splits text at separators outside double quotes, and converts between special characters and
 * their backslash spellings. Splitting and evaluating share one lookup for the character behind a
 * backslash, but differ when it fails: the splitter logs and drops the pair, while the evaluator
 * logs and keeps the specifier. In both, a backslash with a zero ends the work at that point.
 */
#include "BVCore/Logging/Log.h"
#include "BVCore/Text/String.h"

#include <optional>

namespace bv {
namespace {

/// The character that a backslash and the specifier stand for.
std::optional<char> findEscaped(char specifier)
{
    // The strings run in parallel: 'n' is at index 5 of the first, and index 5 of the second is a
    // line feed. '0' is absent, so callers test for it before the lookup.
    constexpr std::string_view specifiers = "\"'\\bfnrt";
    constexpr std::string_view characters = "\"'\\\b\f\n\r\t";
    const size_t index = specifiers.find(specifier);
    return index == specifiers.npos ? std::nullopt : std::optional(characters[index]);
}

std::string describeUnknownEscape(char specifier)
{
    return std::string("Unknown escape character \"") + specifier + '"';
}

} // namespace

std::vector<std::string> String::smartSplit(std::string_view text, std::string_view separator, bool evaluateEscapes,
                                            bool skipEmpty)
{
    if (text.empty())
        return {};
    if (separator.empty())
        return {std::string(text)};

    // A separator that begins with a backslash or a quote turns that character's special meaning
    // off, as its branch below would otherwise take it before the separator test.
    const bool honourEscapes = evaluateEscapes && separator.front() != '\\';
    const bool honourQuotes = separator.front() != '"';
    std::vector<std::string> parts;
    std::string part;
    const auto endPart = [&] {
        if (!part.empty() || !skipEmpty)
            parts.push_back(part);
        part.clear();
    };

    bool inQuotes = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (honourEscapes && character == '\\') {
            // Steps onto the specifier; the loop's own increment then moves past it. A backslash
            // at the very end is kept as text.
            if (++at == text.size()) {
                BV_LOG_ERROR("Escape character specifier missing");
                part += character;
            } else if (text[at] == '0') {
                // The current part still counts: "a,b\0c" split at "," gives "a" and "b".
                endPart();
                return parts;
            } else if (const std::optional<char> escaped = findEscaped(text[at])) {
                part += *escaped;
            } else {
                BV_LOG_ERROR(describeUnknownEscape(text[at]));
            }
        } else if (honourQuotes && character == '"') {
            inQuotes = !inQuotes;
            // Quotes stay in the part: "x,y",z split at a comma gives "x,y" with its quotes, and
            // z.
            part += character;
        } else if (!inQuotes && character == separator.front() && text.substr(at).starts_with(separator)) {
            endPart();
            // The loop's increment adds the last step over the separator.
            at += separator.size() - 1;
        } else {
            part += character;
        }
    }
    // A text that ends in a separator gets an empty last part, unless skipEmpty is set.
    endPart();
    if (inQuotes)
        BV_LOG_WARNING("Closing quote missing");
    return parts;
}

std::string String::addEscapeCharacters(std::string_view text)
{
    std::string result = replace(text, "\t", R"(\t)");
    replaced(result, "\n", R"(\n)");
    replaced(result, R"(\\n)", R"(\n)");
    replaced(result, R"(\\t)", R"(\t)");
    return result;
}

std::string String::evaluateEscapeCharacters(std::string_view text)
{
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\\' || at + 1 == text.size()) {
            result += text[at];
            continue;
        }
        const char specifier = text[++at];
        // The NUL itself becomes the last character of the result, and the rest of the text is
        // dropped.
        if (specifier == '0')
            return result + '\0';
        const std::optional<char> escaped = findEscaped(specifier);
        if (!escaped)
            BV_LOG_ERROR(describeUnknownEscape(specifier));
        // An unknown escape loses its backslash: "\q" gives "q".
        result += escaped.value_or(specifier);
    }
    return result;
}

std::string String::escapeRegex(std::string_view text)
{
    constexpr std::string_view special = R"(\.^$*+?()[]{}|)";
    std::string result;
    for (const char character : text) {
        if (special.find(character) != special.npos)
            result += '\\';
        result += character;
    }
    return result;
}

} // namespace bv
