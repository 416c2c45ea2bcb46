/*
 * Masks secrets by scanning the text, without parsing it, so that fragments and nested JSON work
 * too. For JSON, the text between two neighbouring quotes counts as a member name if a colon
 * follows; configuration text is taken line by line. Both ways judge names with isSecretName and
 * copy what they do not mask.
 */
#include "BVCore/Logging/SecretMasking.h"

#include <algorithm>

namespace bv {

namespace {

constexpr std::string_view blanks = " \t\r\n";

bool isSecretName(std::string_view name)
{
    // A word may stand anywhere in the name, so "accessToken" and "DB_PASSWORD" both match.
    // Setting bit 0x20 lowers ASCII capitals, so the words here must be in lower case.
    constexpr std::string_view words[] = {"password", "psw", "pwd", "token", "secret"};
    const auto sameLetter = [](char letter, char lowerCase) { return (letter | 0x20) == lowerCase; };
    return std::ranges::any_of(
        words, [&](std::string_view word) { return !std::ranges::search(name, word, sameLetter).empty(); });
}

std::size_t countBackslashesBefore(std::string_view text, std::size_t position)
{
    // With nothing but backslashes before the position, npos + 1 wraps to 0 and all of them count.
    return position - (text.substr(0, position).find_last_not_of('\\') + 1);
}

/// Whether a quote opens or closes a string in JSON whose quotes carry that many backslashes. Each level of quoting
/// doubles the backslashes and adds one to a quote.
bool isDelimiter(std::string_view text, std::size_t position, std::size_t escapes)
{
    // With escapes = 0, an even count delimits. One level deeper escapes is 1: a quote after one
    // backslash delimits, while one after three (3 % 4 = 3) belongs to the string's content.
    return text[position] == '"' && countBackslashesBefore(text, position) % (2 * (escapes + 1)) == escapes;
}

// Returns the position just past a string, object or array, or that of the comma or bracket after
// a bare value. A value that is cut short reaches to the end of the text, so its remainder is
// masked as well.
std::size_t findEndOfValue(std::string_view text, std::size_t start, std::size_t escapes)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t position = start; position < text.size(); ++position) {
        const char character = text[position];
        if (isDelimiter(text, position, escapes)) {
            inString = !inString;
            if (!inString && depth == 0)
                return position + 1;
        } else if (inString) {
            continue;
        } else if (character == '{' || character == '[') {
            ++depth;
        } else if (character == '}' || character == ']' || character == ',') {
            if (depth == 0)
                return position;
            // A comma inside a nested value must not lower the depth, so it is tested first.
            if (character != ',' && --depth == 0)
                return position + 1;
        }
    }
    return text.size();
}

bool holdsNoSecret(std::string_view value)
{
    // A string value starts with a quote or a backslash, so a password that reads "true" is still
    // masked.
    return value.starts_with("true") || value.starts_with("false") || value.starts_with("null");
}

} // namespace

std::string maskSecrets(std::string_view text)
{
    std::string masked;
    std::size_t copied = 0;
    std::size_t nameStart = 0;
    for (std::size_t quote = text.find('"'); quote != text.npos; quote = text.find('"', nameStart)) {
        const std::string_view name = text.substr(nameStart, quote - nameStart);
        // Zero means that no quote came before, so this text is no name.
        const bool isQuoted = nameStart > 0;
        nameStart = quote + 1;

        const std::size_t colon = text.find_first_not_of(blanks, quote + 1);
        if (!isQuoted || colon == text.npos || text[colon] != ':' || !isSecretName(name))
            continue;
        const std::size_t value = text.find_first_not_of(blanks, colon + 1);
        if (value == text.npos || holdsNoSecret(text.substr(value)))
            continue;

        // The mask takes over the backslashes of the name's closing quote, so JSON quoted inside
        // another string stays well formed. A number such as 42 becomes the string "***".
        const std::size_t escapes = countBackslashesBefore(text, quote);
        const std::string delimiter = std::string(escapes, '\\') + '"';
        masked.append(text.substr(copied, value - copied)).append(delimiter + "***" + delimiter);
        // The scan resumes past the value, so quotes inside it are not taken for names.
        copied = nameStart = findEndOfValue(text, value, escapes);
    }
    return masked.append(text.substr(copied));
}

std::string maskConfigurationSecrets(std::string_view text)
{
    std::string masked;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(line.size());

        // Any key of the line counts, since YAML can write a whole section on one.
        std::size_t colon = line.find(':');
        const auto followsSecretKey = [&] {
            // Takes the last word before the colon. In "server: {pwd: x, port: 1}" the words are
            // "server" and then "{pwd", and the line becomes "server: {pwd: ***", without the
            // later keys.
            const std::string_view before = line.substr(0, line.substr(0, colon).find_last_not_of(blanks) + 1);
            return isSecretName(before.substr(before.find_last_of(blanks) + 1));
        };
        while (colon != std::string_view::npos && !followsSecretKey())
            colon = line.find(':', colon + 1);
        masked += colon == std::string_view::npos ? std::string(line) : std::string(line.substr(0, colon)) + ": ***";

        if (!text.empty()) {
            masked += '\n';
            text.remove_prefix(1);
        }
    }
    return masked;
}

} // namespace bv
