/*
 * Declares a validator that is configured by flags but works on lists of character ranges. The
 * flags are a short way to name common ranges; the setters take lists directly, so they can hold
 * ranges that no flag describes. Validation reads the lists on each call, so a replaced list
 * counts from the next check on.
 */
#pragma once

#include "BVSystem/Types/Flags.h"
#include "BVWidgets/Export.h"
#include "BVWidgets/Text/CustomValidator.h"

#include <list>

namespace bv {

/// Allows ranges of ASCII characters: some for the first character, some for the last, and some between them.
class BV_WIDGETS_EXPORT BasicValidator : public CustomValidator {
public:
    // Each value is a bit of its own, so that the flags can be combined. A new one also needs a
    // row in the table of rangesToList, or it adds no range.
    enum ValidRange : uint64_t {
        UpperCaseLetters = 0x01,
        LowerCaseLetters = 0x02,
        Digits = 0x04,
        Underscore = 0x08,
        Space = 0x10,
        Tab = 0x20,
        LineBreaks = 0x40,
    };
    friend BV_FLAG_OPERATORS(ValidRange)

    using ValidRanges = Flags<ValidRange>;
    using RangeList = std::list<std::pair<char, char>>;

    // With these defaults a text starts with a letter, and a space may stand only inside it: "a b"
    // is Acceptable, while "a " and " a" are Invalid.
    static constexpr ValidRanges defaultStarting{UpperCaseLetters, LowerCaseLetters};
    static constexpr ValidRanges defaultEnding{UpperCaseLetters, LowerCaseLetters, Digits, Underscore};
    static constexpr ValidRanges defaultOther{UpperCaseLetters, LowerCaseLetters, Digits, Underscore, Space};

    explicit BasicValidator(ValidRanges starting = defaultStarting, ValidRanges other = defaultOther,
                            ValidRanges ending = defaultEnding);
    BasicValidator(BasicValidator&& other) noexcept;
    BasicValidator& operator=(BasicValidator&& other) noexcept;

    static RangeList rangesToList(ValidRanges ranges);
    static State checkStringValid(const QString& text, ValidRanges starting = defaultStarting,
                                  ValidRanges other = defaultOther, ValidRanges ending = defaultEnding);
    static bool checkStringIsValid(const QString& text, ValidRanges starting = defaultStarting,
                                   ValidRanges other = defaultOther, ValidRanges ending = defaultEnding);

    /// Only the empty text is Intermediate.
    State validateString(const QString& text) const;
    // The text is passed on unchanged. Repairs are left to fixup.
    State validate(QString& text, int& /*position*/) const override { return validateString(text); }
    bool isStringValid(const QString& text) const { return validateString(text) == Acceptable; }

    /// Removes each character that is not allowed where it stood. The result need not be valid.
    void fixup(QString& text, int& cursorPosition) const override;
    using CustomValidator::fixup;

    // The reference points into the validator, so it shows later changes and must not outlive the
    // object.
    const RangeList& getValidStartingRanges() const { return m_starting; }
    void setValidStartingRanges(RangeList ranges) { m_starting = std::move(ranges); }
    const RangeList& getValidOtherRanges() const { return m_other; }
    // The ending ranges have no setter. They change only by assigning another validator.
    void setValidOtherRanges(RangeList ranges) { m_other = std::move(ranges); }

private:
    const RangeList& getRangesAt(qsizetype index, qsizetype length) const;

    // The three lists are independent of each other. An empty one forbids every character at its
    // positions.
    RangeList m_starting;
    RangeList m_other;
    RangeList m_ending;
};

} // namespace bv
