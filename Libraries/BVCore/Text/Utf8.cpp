/*
 * Encodes and decodes UTF-8 one character at a time. Both directions share the rules for valid
 * values and their lengths, and answer bad input with U+FFFD instead of an error. Decoding removes
 * at least one byte per call, so a loop over a text ends.
 */
#include "BVCore/Text/Utf8.h"

#include <bit>

namespace bv::utf8 {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isScalarValue(char32_t character)
{
    return character < 0xD800 || (character > 0xDFFF && character <= 0x10FFFF);
}

int getEncodedLength(char32_t character)
{
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

} // namespace

void append(std::string& text, char32_t character)
{
    if (!isScalarValue(character))
        character = replacementCharacter;

    constexpr char32_t leadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    int continuations = getEncodedLength(character) - 1;
    // U+20AC needs two continuations: the lead is E0 | 2 = E2, and the loop adds 82 and AC.
    text.push_back(static_cast<char>(leadMarks[continuations] | character >> (6 * continuations)));
    while (continuations-- > 0)
        text.push_back(static_cast<char>(0x80 | (character >> (6 * continuations) & 0x3F)));
}

char32_t takeFirst(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    // A single leading one bit marks a continuation byte without its lead.
    if (length == 1 || length > 4)
        return replacementCharacter;

    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The unexpected byte stays in the text, so the next call starts with it.
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return replacementCharacter;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // The length comparison rejects overlong forms: C0 80 decodes to 0, which needs one byte, not
    // two.
    return isScalarValue(character) && getEncodedLength(character) == length ? character : replacementCharacter;
}

} // namespace bv::utf8
