/*
 * Checks a text character by character against lists of inclusive ranges, where the position of a
 * character decides which list applies. The flags given to the constructor become lists through
 * rangesToList, and getRangesAt picks the list for validateString as well as for fixup. The static
 * checks build a temporary validator and take the same path.
 */
#include "BVWidgets/Text/BasicValidator.h"

#include <algorithm>

namespace bv {

namespace {

bool liesInRanges(QChar character, const BasicValidator::RangeList& ranges)
{
    // The test is made on single UTF-16 units, so a character outside the ASCII ranges is refused,
    // and one stored as a surrogate pair is refused twice.
    return std::ranges::any_of(ranges, [code = character.unicode()](const auto& range) {
        return code >= range.first && code <= range.second;
    });
}

} // namespace

BasicValidator::BasicValidator(ValidRanges starting, ValidRanges other, ValidRanges ending)
    : m_starting(rangesToList(starting)), m_other(rangesToList(other)), m_ending(rangesToList(ending))
{}

// The QValidator base is built afresh, because a QObject can be neither copied nor moved. Only the
// three lists are taken over.
BasicValidator::BasicValidator(BasicValidator&& other) noexcept
{
    *this = std::move(other);
}

BasicValidator& BasicValidator::operator=(BasicValidator&& other) noexcept
{
    m_starting = std::move(other.m_starting);
    m_other = std::move(other.m_other);
    m_ending = std::move(other.m_ending);
    return *this;
}

BasicValidator::RangeList BasicValidator::rangesToList(ValidRanges ranges)
{
    // A flag may own several rows: LineBreaks adds one range for '\n' and one for '\r'. Without
    // any flag the list stays empty and allows no character.
    static constexpr std::tuple<ValidRange, char, char> table[] = {{UpperCaseLetters, 'A', 'Z'},
                                                                   {LowerCaseLetters, 'a', 'z'},
                                                                   {Digits, '0', '9'},
                                                                   {Underscore, '_', '_'},
                                                                   {Space, ' ', ' '},
                                                                   {Tab, '\t', '\t'},
                                                                   {LineBreaks, '\n', '\n'},
                                                                   {LineBreaks, '\r', '\r'}};
    RangeList list;
    for (const auto& [flag, first, last] : table) {
        if (ranges.has(flag))
            list.emplace_back(first, last);
    }
    return list;
}

QValidator::State BasicValidator::checkStringValid(const QString& text, ValidRanges starting, ValidRanges other,
                                                   ValidRanges ending)
{
    return BasicValidator(starting, other, ending).validateString(text);
}

bool BasicValidator::checkStringIsValid(const QString& text, ValidRanges starting, ValidRanges other,
                                        ValidRanges ending)
{
    return checkStringValid(text, starting, other, ending) == Acceptable;
}

const BasicValidator::RangeList& BasicValidator::getRangesAt(qsizetype index, qsizetype length) const
{
    // The first position is tested before the last, so the only character of a text with length 1
    // gets the starting ranges.
    if (index == 0)
        return m_starting;
    return index == length - 1 ? m_ending : m_other;
}

QValidator::State BasicValidator::validateString(const QString& text) const
{
    if (text.isEmpty())
        return Intermediate;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!liesInRanges(text[index], getRangesAt(index, text.size())))
            return Invalid;
    }
    // This matters for a single character, which the loop has tested only against the starting
    // ranges. If letters may start and only digits may end, "a" passes the loop and is Invalid
    // here.
    return liesInRanges(text.back(), m_ending) ? Acceptable : Invalid;
}

void BasicValidator::fixup(QString& text, int& cursorPosition) const
{
    const qsizetype length = text.size();
    // Going backwards keeps the indices still to be visited valid after a removal, and the fixed
    // length ties each rule to the original position. With the default ranges "12a" loses only its
    // '1', as '2' stood in the middle, and the remaining "2a" still starts wrongly.
    for (qsizetype index = length - 1; index >= 0; --index) {
        if (!liesInRanges(text[index], getRangesAt(index, length)))
            removeCharacter(text, index, cursorPosition);
    }
}

} // namespace bv
