/*
 * Scans single lines of YAML to separate a value from its comment and its quotes. Callers run
 * stripComment() on the line first and then pass what follows the key to yamlScalar(). No state is
 * kept between lines, so a quoted scalar that goes on in the next line simply reaches to the end
 * of this one.
 */
#include "BVDbSetup/Configuration/YamlLine.h"

namespace bv::dbsetup {

namespace {

bool isBlank(char character)
{
    return character == ' ' || character == '\t';
}

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The position of the quote that closes the one at `open`, or the line's length when the scalar goes on in the next
/// line. In double quotes a backslash escapes the next character; in single quotes '' stands for one quote.
size_t closingQuote(std::string_view line, size_t open)
{
    const char quote = line[open];
    for (size_t i = open + 1; i < line.size(); ++i) {
        if (quote == '"' && line[i] == '\\')
            ++i;
        else if (line[i] == quote && quote == '\'' && i + 1 < line.size() && line[i + 1] == '\'')
            ++i;
        else if (line[i] == quote)
            return i;
    }
    return line.size();
}

} // namespace

std::string stripComment(std::string_view line)
{
    size_t end = line.size();
    bool valueMayBegin = true;
    int flowDepth = 0;
    // In a: "x # y" # z the quote after the colon jumps to its partner, so only the second # ends
    // the text.
    for (size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        if (isBlank(character))
            continue;
        if (character == '#' && (i == 0 || isBlank(line[i - 1]))) {
            end = i;
            break;
        }
        const bool blankFollows = i + 1 == line.size() || isBlank(line[i + 1]);
        if (valueMayBegin && (character == '"' || character == '\'')) {
            // Without a closing quote this is the line's length, which ends the loop and keeps the
            // whole rest.
            i = closingQuote(line, i);
            valueMayBegin = false;
        } else if (valueMayBegin && character == '-' && blankFollows) {
            // A sequence entry: its value begins after it.
        } else if (character == ':' && blankFollows) {
            valueMayBegin = true;
        } else if (valueMayBegin && (character == '[' || character == '{')) {
            // valueMayBegin stays true, so a quote right after the bracket still opens a scalar.
            ++flowDepth;
        } else if (flowDepth > 0 && character == ',') {
            valueMayBegin = true;
        } else {
            if (flowDepth > 0 && (character == ']' || character == '}'))
                --flowDepth;
            valueMayBegin = false;
        }
    }
    const size_t last = line.find_last_not_of(" \t", end == 0 ? std::string_view::npos : end - 1);
    return end == 0 || last == std::string_view::npos ? std::string() : std::string(line.substr(0, last + 1));
}

std::string yamlScalar(std::string_view text)
{
    const std::string_view value = trimmed(text);
    // A lone quote would be its own front and back, hence the minimum of two characters.
    if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front())
        return std::string(value);
    std::string plain;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        if (value.front() == '\'' && value[i] == '\'' && value[i + 1] == '\'') {
            // Skips the first of two single quotes; the second is added below.
            ++i;
        } else if (value.front() == '"' && value[i] == '\\' && i + 2 < value.size()) {
            // The bound above keeps the closing quote from being taken as an escaped character.
            // Apart from n and t, an escaped character stands for itself, which undoes
            // ConfigurationLines::quoted().
            ++i;
            const char escaped = value[i];
            plain += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            continue;
        }
        plain += value[i];
    }
    return plain;
}

} // namespace bv::dbsetup
