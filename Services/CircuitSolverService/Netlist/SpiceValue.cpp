/*
 * Turns a typed value into a number or into the reason for its refusal, and writes numbers back as
 * text. read() trims the text and deals with commas, then moves one position past the sign, the
 * digits, a letter in place of the point and an exponent; what is left must be a scale, a unit or
 * both. From these parts it writes one decimal text and converts that. The helpers before it
 * recognise scales and units and word the refusals, and ValueRefused::about() puts such a problem
 * into a sentence with the property and its owner.
 */
#include "CircuitSolverService/Netlist/SpiceValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>

namespace bv::circuits {

namespace {

constexpr std::string_view c_blanks = " \t\r\n";
constexpr std::string_view c_microSigns[] = {"\xC2\xB5", "\xCE\xBC"};
constexpr std::string_view c_ohmSigns[] = {"\xCE\xA9", "\xE2\x84\xA6"};
// Multiplied in at the end of read(), because a mil is no power of ten and cannot go into the
// exponent.
constexpr double c_mil = 25.4e-6;

bool isDecimalDigit(char character)
{
    return character >= '0' && character <= '9';
}

// Changes ASCII letters alone, without the locale, so the bytes of the micro and ohm signs stay as
// they are.
std::string lowerCase(std::string_view text)
{
    std::string result(text);
    for (char& character : result) {
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    }
    return result;
}

// The result is a view into the argument, which has to outlive it; blanks alone give an empty
// view.
std::string_view trimmedText(std::string_view text)
{
    const size_t first = text.find_first_not_of(c_blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(c_blanks) - first + 1);
}

struct Scale {
    int exponent = 0;
    bool isMil = false;
    // Counted in bytes, as read() cuts the text by it: a micro sign takes two.
    size_t length = 0;
    /// A capital M alone, which SPICE reads as milli.
    bool isCapitalM = false;
};

/// The scale at the start of the text. A capital M is taken as mega here; where no unit follows, the caller refuses
/// it.
std::optional<Scale> scaleAtStart(std::string_view text)
{
    // The three-letter scales are tested first; otherwise the m of "meg" or "mil" would be taken
    // for milli and the rest for a unit.
    const std::string head = lowerCase(text.substr(0, 3));
    if (head == "meg")
        return Scale{6, false, 3};
    if (head == "mil")
        return Scale{0, true, 3};
    for (const std::string_view micro : c_microSigns) {
        if (text.starts_with(micro))
            return Scale{-6, false, micro.size()};
    }
    // front() below needs at least one character.
    if (text.empty())
        return std::nullopt;
    switch (text.front()) {
    case 'f':
    case 'F': return Scale{-15, false, 1};
    case 'p':
    case 'P': return Scale{-12, false, 1};
    case 'n':
    case 'N': return Scale{-9, false, 1};
    case 'u':
    case 'U': return Scale{-6, false, 1};
    case 'm': return Scale{-3, false, 1};
    case 'M': return Scale{6, false, 1, true};
    case 'k':
    case 'K': return Scale{3, false, 1};
    case 'g':
    case 'G': return Scale{9, false, 1};
    case 't':
    case 'T': return Scale{12, false, 1};
    default: return std::nullopt;
    }
}

/// Whether the text is the unit, in its own letter case or, unless `exactly`, in any.
bool isUnitText(std::string_view text, std::string_view unit, bool exactly)
{
    // Where no unit is expected nothing counts as one, so what follows a pure number has to be a
    // scale.
    if (unit.empty() || text.empty())
        return false;
    if (text == unit)
        return true;
    // The ohm signs and R pass even with `exactly`; "ohms" does not.
    if (unit == "Ohm") {
        for (const std::string_view sign : c_ohmSigns) {
            if (text == sign)
                return true;
        }
        // As in 4R7.
        if (text == "R" || (!exactly && lowerCase(text) == "ohms"))
            return true;
    }
    return !exactly && lowerCase(text) == lowerCase(unit);
}

/// The unit of another quantity that the text names, after a scale or without one, or empty.
std::string otherUnitNamedIn(std::string_view text)
{
    // The whole text is tried as a unit before a scale is split off, so "F" names the farad and is
    // not dropped as a bare femto. For "nF" the first loop finds nothing, and the second finds the
    // F after the n.
    static const std::initializer_list<std::string_view> units = {"Ohm", "F", "H", "V", "s", "Hz", "A"};
    for (const std::string_view unit : units) {
        if (isUnitText(text, unit, false))
            return std::string(text);
    }
    if (const std::optional<Scale> scale = scaleAtStart(text); scale && scale->length < text.size()) {
        for (const std::string_view unit : units) {
            if (isUnitText(text.substr(scale->length), unit, false))
                return std::string(text.substr(scale->length));
        }
    }
    return {};
}

std::string notAValueIn(std::string_view unit)
{
    if (unit.empty())
        return "is not a number; write a number such as 10, 2.5, 1e3 or 1k";
    const std::string unitText(unit);
    return "is not a value in " + unitText + "; write a number, optionally with a SPICE scale (f p n u m k Meg G T, " +
           "mil) and the unit, such as 4.7k, 4k7 or 4.7k" + unitText;
}

// `before` and `after` are what stood around the M, so the advice keeps the user's digits: 1M5
// leads to "1m5" and "1Meg5", both of which read() accepts.
std::string capitalMProblem(std::string_view before, std::string_view after)
{
    const std::string head(before), tail(after);
    return "is read by SPICE as milli (M is milli there); write " + head + "m" + tail + " for milli or " + head +
           "Meg" + tail + " for mega";
}

// `rest` is all that follows the number, with its scale: "nF" where Ohm is expected gives "has the
// unit F, where Ohm is expected".
std::string wrongUnitProblem(std::string_view rest, std::string_view unit)
{
    const std::string other = otherUnitNamedIn(rest);
    if (other.empty())
        return notAValueIn(unit);
    return "has the unit " + other + ", where " + (unit.empty() ? "a plain number" : std::string(unit)) +
           " is expected";
}

SpiceValue refusedWith(std::string problem)
{
    SpiceValue result;
    result.problem = std::move(problem);
    return result;
}

} // namespace

SpiceValue SpiceValue::read(std::string_view typed, std::string_view unit, int defaultExponent)
{
    const std::string_view text = trimmedText(typed);
    if (text.empty())
        return refusedWith("is empty");
    // A comma between two digits is refused on every path of this loop; any other comma is left to
    // the steps below, which find no scale or unit in it.
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', comma + 1)) {
        if (comma > 0 && comma + 1 < text.size() && isDecimalDigit(text[comma - 1]) &&
            isDecimalDigit(text[comma + 1])) {
            std::string pointed(text);
            for (char& character : pointed) {
                if (character == ',')
                    character = '.';
            }
            // The point in the comma's place is offered only where it makes a value, and "1,000" may be a thousand.
            const bool single = text.find(',') == text.rfind(',') && text.find('.') == std::string_view::npos;
            // The recursion goes one level deep, as `pointed` holds no comma. For "1,5x" the text
            // "1.5x" is not offered, since it would be refused in turn.
            if (!single || !read(pointed, unit, defaultExponent).value)
                return refusedWith("uses a comma; write the number with a decimal point and without separators of "
                                   "thousands");
            // Counts the digits after the comma: 1,5n has one and so a decimal comma; 1,234k has
            // three, and both 1.234k and 1234k are offered.
            const size_t digits = std::string_view(text.substr(comma + 1)).find_first_not_of("0123456789");
            if ((digits == std::string_view::npos ? text.size() - comma - 1 : digits) == 3) {
                std::string joined(text);
                joined.erase(comma, 1);
                return refusedWith("uses a comma, which may stand for the decimal point or separate thousands; write " +
                                   pointed + " or " + joined + " instead of " + std::string(text));
            }
            return refusedWith("uses a decimal comma; write " + pointed + " instead of " + std::string(text));
        }
    }

    // Shared by the steps below, including the lambda; it moves forward past what has been read
    // and ends just behind the number.
    size_t position = 0;
    const auto readDigits = [&] {
        const size_t start = position;
        while (position < text.size() && isDecimalDigit(text[position]))
            ++position;
        return std::string(text.substr(start, position - start));
    };
    const bool isNegative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-')
        ++position;
    // May be empty, as in .5 or R47; whether there are digits at all is checked once the fraction
    // is known.
    const std::string whole = readDigits();
    std::string fraction;
    std::optional<Scale> scale;
    bool isInfix = false;
    if (position < text.size() && text[position] == '.') {
        ++position;
        fraction = readDigits();
    } else if (position < text.size()) {
        // The scale, or R (or the letter of the unit, as it stands alone: 1F is a farad) for none, in place of the
        // decimal point: 1k5, 4n7, 2R2, R47, 2V5, 1F5, 4H7; 1f5 is femto.
        const std::string_view rest = text.substr(position);
        // With F the small letter is left out, so that it stays femto; with V both 2V5 and 2v5
        // pass.
        const auto isUnitLetter = [&](char letter) {
            return unit.size() == 1 &&
                   (letter == unit.front() || (unit != "F" && lowerCase(unit) == std::string(1, letter)));
        };
        std::optional<Scale> infix;
        // These letters are tested before the scales, or the F of 1F5 would be femto. They may
        // also stand without a digit before them, which a scale may not: R47 is 0.47, while k47 is
        // refused.
        if (rest.front() == 'R' || rest.front() == 'r' || isUnitLetter(rest.front()))
            infix = Scale{0, false, 1};
        else if (!whole.empty())
            infix = scaleAtStart(rest);
        // The letter replaces the point only with a digit right after it. For 1k5 this gives whole
        // 1, fraction 5 and exponent 3, thus 1.5e3; for 1k the position stays, and the k is read
        // as a suffix further down.
        if (infix && !infix->isMil && infix->length < rest.size() && isDecimalDigit(rest[infix->length])) {
            if (infix->isCapitalM)
                return refusedWith(capitalMProblem(text.substr(0, position), rest.substr(1)));
            position += infix->length;
            fraction = readDigits();
            scale = infix;
            isInfix = true;
        }
    }
    // Refuses text without digits, such as "-" or "k"; from here on at least one of the two parts
    // has some.
    if (whole.empty() && fraction.empty())
        return refusedWith(notAValueIn(unit));

    long exponent = 0;
    // No exponent is read after a scale in place of the point, so 1k5e3 is refused for the "e3"
    // left over. An e without digits after it is left over too.
    if (!isInfix && position + 1 < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        size_t digits = position + 1;
        if (text[digits] == '+' || text[digits] == '-')
            ++digits;
        if (digits < text.size() && isDecimalDigit(text[digits])) {
            // std::from_chars reads a minus but no plus, so a plus is stepped over: 1e+3 is read
            // from the 3, 1e-3 from the minus.
            const size_t start = position + 1 + (text[position + 1] == '+' ? 1 : 0);
            size_t end = digits;
            while (end < text.size() && isDecimalDigit(text[end]))
                ++end;
            // More digits than any exponent needs would overflow; such a number lies outside the range anyway.
            if (end - digits > 6)
                return refusedWith("lies outside the range of numbers");
            std::from_chars(text.data() + start, text.data() + end, exponent);
            position = end;
        }
    }
    const std::string_view number = text.substr(0, position);

    // Blanks may stand before the scale or unit, as in 10 uF. With nothing left the search gives
    // npos, which is brought down to the size because substr() throws beyond it.
    const std::string_view rest = text.substr(std::min(text.find_first_not_of(c_blanks, position), text.size()));
    // Together with `scale` this decides below whether defaultExponent applies.
    bool hasUnit = false;
    if (rest.empty()) {
        // A bare number, or one with its scale in place of the point.
    } else if (isInfix) {
        // The scale is used up by now, so a unit alone may follow: 4k7Ohm passes for Ohm, 4k7n
        // does not.
        if (!isUnitText(rest, unit, false))
            return refusedWith(wrongUnitProblem(rest, unit));
        hasUnit = true;
    } else if (isUnitText(rest, unit, true)) {
        // The unit's own letter before a scale of the same letter: 1F is a farad, 1f a femto.
        hasUnit = true;
    } else if (const std::optional<Scale> suffix = scaleAtStart(rest)) {
        const std::string_view after = rest.substr(suffix->length);
        // With a unit after it the M goes on as mega: for Ohm, 2MOhm passes and 2M is refused.
        if (after.empty() && suffix->isCapitalM)
            return refusedWith(capitalMProblem(number, {}));
        if (after.empty() || isUnitText(after, unit, false)) {
            scale = suffix;
            hasUnit = !after.empty();
        } else if (isUnitText(rest, unit, false)) {
            hasUnit = true;
        } else {
            return refusedWith(wrongUnitProblem(rest, unit));
        }
    } else if (isUnitText(rest, unit, false)) {
        hasUnit = true;
    } else {
        return refusedWith(wrongUnitProblem(rest, unit));
    }

    // Written out as a decimal number, so that the scale moves the exponent and adds no rounding.
    const std::string decimal = std::string(isNegative ? "-" : "") + (whole.empty() ? "0" : whole) + "." +
                                (fraction.empty() ? "0" : fraction) + "e" +
                                std::to_string(exponent + (scale     ? scale->exponent
                                                           : hasUnit ? 0
                                                                     : defaultExponent));
    // The exponents have been added up: 1e3k is written as 1.0e6. With a defaultExponent of -9, 10
    // becomes 10.0e-9, but 10p becomes 10.0e-12 and 10 with its unit 10.0e0. An R in place of the
    // point counts as a scale of 0, so 2R2 is not shifted either.
    double value = 0;
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    // The conversion reports a number that no double can hold, such as 1e400, instead of giving
    // infinity.
    if (error != std::errc() || end != decimal.data() + decimal.size())
        return refusedWith("lies outside the range of numbers");
    if (scale && scale->isMil)
        value *= c_mil;
    SpiceValue result;
    // A typed -0 comes out as a plain zero.
    result.value = value == 0 ? 0.0 : value;
    return result;
}

std::string SpiceValue::toText(double value)
{
    // Catches negative zero too, which std::to_chars would write as -0.
    if (value == 0)
        return "0";
    // Long enough for both forms below, so the error code is not looked at: a whole number has at
    // most 15 digits and a sign, and the shortest form of a double at most 24 characters.
    std::array<char, 32> buffer{};
    // Whole numbers as they are written by hand, 100000 rather than 1e+05.
    const bool isWhole = std::abs(value) < 1e15 && value == std::floor(value);
    // Neither call names a precision; that is what makes std::to_chars write the fewest digits
    // that read back as the same double. Adding one could lose digits.
    const auto result =
        isWhole ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed)
                : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

ValueRefused ValueRefused::about(const std::string& property, const std::string& owner, const std::string& text,
                                 const std::string& problem)
{
    const std::string subject = "\"" + property + "\" of " + owner;
    // Blank text gets its own sentence, as quoting it would show nothing; `problem` is not used
    // then.
    if (trimmedText(text).empty())
        return ValueRefused(subject + " is empty.");
    return ValueRefused(subject + " is \"" + text + "\", which " + problem + ".");
}

} // namespace bv::circuits
