/*
 * Implements the basic text operations for narrow and wide texts, mostly as thin public methods
 * over a few templates and helpers. Splitting and replacing share one walk over the parts between
 * separators, so both treat empty separators and empty texts alike. The trimming methods narrow
 * views and copy only the final result. No state is kept between calls; `nextLine` leaves its
 * position with the caller.
 */
#include "BVCore/Text/String.h"

#include "BVCore/Text/Utf8.h"

#include <algorithm>

namespace bv {
namespace {

template <typename Char>
using View = std::basic_string_view<Char>;

/// Hands every part between separators to `take`, in one pass over the text.
template <typename Char, typename Take>
void forEachPart(View<Char> text, View<Char> separator, Take take)
{
    // An empty separator would be found at 0 again and again without shortening the text, and the
    // loop would never end.
    if (!separator.empty()) {
        for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + separator.size()))
            take(text.substr(0, end));
    }
    // What follows the last separator is a part too, even when empty: "a,b," gives "a", "b" and
    // "", and an empty text gives one empty part.
    take(text);
}

template <typename Char>
std::vector<std::basic_string<Char>> splitText(View<Char> text, View<Char> separator, bool skipEmpty)
{
    std::vector<std::basic_string<Char>> parts;
    forEachPart(text, separator, [&](View<Char> part) {
        if (!part.empty() || !skipEmpty)
            parts.emplace_back(part);
    });
    return parts;
}

template <typename Char>
std::basic_string<Char> replaceAll(View<Char> text, View<Char> search, View<Char> replacement)
{
    std::basic_string<Char> result;
    result.reserve(text.size());
    // Empty until the first part is written, so a replacement stands only between parts. In "a.b"
    // with "-" for ".", the parts "a" and "b" become "a-b".
    View<Char> gap;
    forEachPart(text, search, [&](View<Char> part) {
        result.append(gap).append(part);
        gap = replacement;
    });
    return result;
}

template <typename Char>
View<Char> upToZero(View<Char> text)
{
    // Without a zero, find gives npos, which substr cuts to the whole text.
    return text.substr(0, text.find(Char()));
}

template <typename Char>
std::unique_ptr<Char[]> copyTerminated(View<Char> text)
{
    // make_unique fills the array with zeros, so the copy is terminated without a further step.
    // The array has room for the full text even if a zero inside it ends the copying early.
    auto copy = std::make_unique<Char[]>(text.size() + 1);
    std::ranges::copy(upToZero(text), copy.get());
    return copy;
}

std::string shiftLetters(std::string_view text, char fromA, char toA)
{
    std::string result(text);
    for (char& character : result) {
        // The bytes of multi-byte UTF-8 characters lie outside both letter ranges, whether char is
        // signed or not, so they pass through unchanged.
        if (character >= fromA && character < fromA + 26)
            character = static_cast<char>(character - fromA + toA);
    }
    return result;
}

// The stop character itself is kept: "  key=1" with " " to remove and "=" to stop at gives "=1".
// If no stop character follows, nothing is left.
std::string_view withoutPrefix(std::string_view text, std::string_view remove, std::string_view stop)
{
    size_t first = text.find_first_not_of(remove);
    // If only removable characters were found, `first` is npos here, and a search from there gives
    // npos again.
    if (!stop.empty())
        first = text.find_first_of(stop, first);
    return first == text.npos ? std::string_view() : text.substr(first);
}

// Mirrors withoutPrefix from the other end and also keeps the stop character: "a/b  " with " " and
// "/" gives "a/".
std::string_view withoutSuffix(std::string_view text, std::string_view remove, std::string_view stop)
{
    // Where nothing is found, npos + 1 is 0 and nothing is kept.
    text = text.substr(0, text.find_last_not_of(remove) + 1);
    return stop.empty() ? text : text.substr(0, text.find_last_of(stop) + 1);
}

} // namespace

std::string String::toLower(std::string_view text)
{
    return shiftLetters(text, 'A', 'a');
}

std::string String::toUpper(std::string_view text)
{
    return shiftLetters(text, 'a', 'A');
}

size_t String::count(std::string_view text, std::string_view pattern)
{
    size_t occurrences = 0;
    // Moving on by one character instead of by the pattern's length lets "aa" count twice in
    // "aaa". An empty pattern is found at each position and at the end, so it counts 4 times in
    // "abc".
    for (size_t at = text.find(pattern); at != text.npos; at = text.find(pattern, at + 1))
        ++occurrences;
    return occurrences;
}

size_t String::findOccurance(std::string_view text, char character, int n)
{
    if (n < 1)
        return text.npos;
    size_t at = text.find(character);
    // The first occurrence is already found, so n - 1 searches remain. For the second "." in
    // "a.b.c", `at` goes from 1 to 3. The check for npos keeps at + 1 from wrapping to 0 and
    // starting over.
    while (--n > 0 && at != text.npos)
        at = text.find(character, at + 1);
    return at;
}

std::string String::replace(std::string_view text, std::string_view search, std::string_view replacement)
{
    return replaceAll(text, search, replacement);
}

std::wstring String::replace(std::wstring_view text, std::wstring_view search, std::wstring_view replacement)
{
    return replaceAll(text, search, replacement);
}

std::string String::replace(std::string text, char search, char replacement)
{
    replaced(text, search, replacement);
    return text;
}

std::wstring String::replace(std::wstring text, wchar_t search, wchar_t replacement)
{
    replaced(text, search, replacement);
    return text;
}

void String::replaced(std::string& text, std::string_view search, std::string_view replacement)
{
    // The result is complete before the assignment, so `search` and `replacement` may point into
    // `text` itself.
    text = replace(text, search, replacement);
}

void String::replaced(std::wstring& text, std::wstring_view search, std::wstring_view replacement)
{
    text = replace(text, search, replacement);
}

void String::replaced(std::string& text, char search, char replacement)
{
    std::ranges::replace(text, search, replacement);
}

void String::replaced(std::wstring& text, wchar_t search, wchar_t replacement)
{
    std::ranges::replace(text, search, replacement);
}

std::vector<std::string> String::split(std::string_view text, std::string_view separator, bool skipEmpty)
{
    return splitText(text, separator, skipEmpty);
}

std::vector<std::string> String::split(std::string_view text, char separator, bool skipEmpty)
{
    // The view refers to the parameter, which outlives the call, and the parts are copies.
    return splitText(text, {&separator, 1}, skipEmpty);
}

std::optional<std::string_view> String::nextLine(std::string_view text, size_t& position)
{
    if (position >= text.size())
        return std::nullopt;
    // The last line may lack a line feed; npos then becomes the end of the text.
    const size_t end = std::min(text.find('\n', position), text.size());
    const std::string_view line = text.substr(position, end - position);
    // Capped at the size, so the next call ends the iteration. For "a\n" the position becomes 2,
    // the size, and no empty line follows.
    position = std::min(end + 1, text.size());
    return line;
}

std::vector<std::wstring> String::split(std::wstring_view text, std::wstring_view separator, bool skipEmpty)
{
    return splitText(text, separator, skipEmpty);
}

std::vector<std::wstring> String::split(std::wstring_view text, wchar_t separator, bool skipEmpty)
{
    return splitText(text, {&separator, 1}, skipEmpty);
}

std::string String::trim(std::string_view text)
{
    return removePrefixSuffix(text, " \t\n\r\f\v");
}

std::string String::removePrefix(std::string_view text, std::string_view removeCharacters,
                                 std::string_view stopCharacters)
{
    return std::string(withoutPrefix(text, removeCharacters, stopCharacters));
}

std::string String::removeSuffix(std::string_view text, std::string_view removeCharacters,
                                 std::string_view stopCharacters)
{
    return std::string(withoutSuffix(text, removeCharacters, stopCharacters));
}

// The end is trimmed on what the front pass left, and only that result is copied. With "()" as
// stop characters and nothing to remove, "x(a)y" becomes "(a)y" and then "(a)".
std::string String::removePrefixSuffix(std::string_view text, std::string_view removeCharacters,
                                       std::string_view stopCharacters)
{
    return removeSuffix(withoutPrefix(text, removeCharacters, stopCharacters), removeCharacters, stopCharacters);
}

void String::removeWhitespaces(std::string& text)
{
    std::erase(text, ' ');
}

void String::removeControlCharacters(std::string& text)
{
    std::erase_if(text, [](char character) { return character == '\n' || character == '\r' || character == '\t'; });
}

std::string String::fillPrefix(std::string text, size_t length, char fill)
{
    filledPrefix(text, length, fill);
    return text;
}

std::string String::fillSuffix(std::string text, size_t length, char fill)
{
    filledSuffix(text, length, fill);
    return text;
}

void String::filledPrefix(std::string& text, size_t length, char fill)
{
    // The check also keeps the unsigned subtraction from wrapping. Lengths count bytes, not
    // characters: "7" filled to 3 with '0' gives "007".
    if (text.size() < length)
        text.insert(0, length - text.size(), fill);
}

void String::filledSuffix(std::string& text, size_t length, char fill)
{
    // Without the check, resize would cut a longer text.
    if (text.size() < length)
        text.resize(length, fill);
}

std::string String::toString(std::wstring_view text)
{
    std::string result;
    // Each wide character is taken as one whole code point; surrogate pairs are not joined.
    for (const wchar_t character : upToZero(text))
        utf8::append(result, static_cast<char32_t>(character));
    return result;
}

std::wstring String::toWString(std::string_view text)
{
    std::wstring result;
    // The loop has no step of its own: it ends because takeFirst shortens `text` by what it reads.
    for (text = upToZero(text); !text.empty();)
        result.push_back(static_cast<wchar_t>(utf8::takeFirst(text)));
    return result;
}

std::unique_ptr<char[]> String::getCStringCopy(std::string_view text)
{
    return copyTerminated(text);
}

std::unique_ptr<wchar_t[]> String::getCStringCopy(std::wstring_view text)
{
    return copyTerminated(text);
}

} // namespace bv
