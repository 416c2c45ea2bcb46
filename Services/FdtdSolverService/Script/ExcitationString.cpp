/*
 * Turns the port text into one map of amplitudes per run, in a single pass with one cursor. The
 * parser reads runs between commas, a run reads terms between plus signs, and a term reads its
 * port number and optional bracket. Each step leaves the cursor just after what it consumed, so a
 * fault can name the place, counted from 0. "1, 1+2(0.5)" gives {1: 1} and {1: 1, 2: 0.5}.
 */
#include "FdtdSolverService/Script/ExcitationString.h"

#include "BVSystem/Text/DecimalComma.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace bv::fdtd {

namespace {

bool isSpace(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' || character == '\f' ||
           character == '\r';
}

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

/// A whole, finite number in general notation; no hexadecimal, no locale. Infinity and not-a-number are refused:
/// the solver could only fail on them, or fill its results with them.
bool readWholeDouble(const std::string& text, double& value)
{
    // from_chars stops at the first character that it cannot use, so "0.5x" converts to 0.5 and is
    // refused only because the end was not reached.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

class ExcitationParser {
public:
    explicit ExcitationParser(std::string_view text) : m_text(text) {}

    std::vector<Excitation> parse()
    {
        skipSpace();
        if (atEnd())
            fail("Excitation string is empty");
        std::vector<Excitation> runs;
        for (;;) {
            runs.push_back(readExcitation());
            if (atEnd())
                return runs;
            // readExcitation returns only at the end or on a comma, so this character needs no
            // check.
            ++m_cursor; // the comma
            skipSpace();
            if (atEnd())
                fail("Trailing comma");
        }
    }

private:
    Excitation readExcitation()
    {
        Excitation excitation;
        readTerm(excitation);
        for (;;) {
            skipSpace();
            if (atEnd() || current() == ',')
                return excitation;
            if (current() != '+')
                fail("Expected '+', ',' or end of string");
            ++m_cursor;
            skipSpace();
            // Checked here so that "1+" or "1++2" gets this message rather than the general one of
            // readTerm.
            if (atEnd() || current() == '+' || current() == ',')
                fail("Expected a port number after '+'");
            readTerm(excitation);
        }
    }

    void readTerm(Excitation& excitation)
    {
        skipSpace();
        const size_t first = m_cursor;
        while (!atEnd() && isDigit(current()))
            ++m_cursor;
        if (m_cursor == first)
            fail("Expected a positive port number");
        long long number = 0;
        for (size_t index = first; index < m_cursor; ++index) {
            // Checking after each digit keeps the value below ten times the int limit plus 9, so
            // long long cannot overflow, however many digits there are.
            number = number * 10 + (m_text[index] - '0');
            if (number > std::numeric_limits<int>::max())
                fail("Invalid port number");
        }
        if (number == 0)
            fail("Invalid port number");

        skipSpace();
        double amplitude = 1.0;
        if (!atEnd() && current() == '(')
            amplitude = readAmplitude();
        // emplace leaves an existing entry alone and returns false, so "1+1(0.5)" is refused
        // instead of silently losing one amplitude.
        if (!excitation.emplace(static_cast<int>(number), amplitude).second)
            fail("Port " + std::to_string(number) + " occurs more than once in one excitation");
    }

    double readAmplitude()
    {
        ++m_cursor;
        skipSpace();
        const size_t closing = m_text.find(')', m_cursor);
        if (closing == std::string_view::npos)
            fail("Missing closing bracket");
        std::string text(m_text.substr(m_cursor, closing - m_cursor));
        while (!text.empty() && isSpace(text.back()))
            text.pop_back();
        if (text.empty())
            fail("Excitation amplitude is empty");
        // from_chars accepts a minus sign but no plus sign, so "+0.5" would fail without this. A
        // lone "+" becomes empty and is refused below.
        if (text.front() == '+')
            text.erase(0, 1);
        double amplitude = 0;
        if (text.empty() || !readWholeDouble(text, amplitude)) {
            const std::optional<std::string> comma = NumberText::explainDecimalComma(text);
            fail(comma ? "Invalid excitation amplitude \"" + text + "\", which " + *comma
                       : std::string("Invalid excitation amplitude"));
        }
        // The solver computes its fields in single precision, from 1.2e-38 to 3.4e38, and a port's power goes as the
        // square of its amplitude: within these bounds the square of any amplitude stays a normal number there.
        constexpr double least = 1e-15, most = 1e15;
        // Zero is exempt, as it leaves the port unexcited. The sign is ignored, so -1 passes,
        // whereas 1e-16 is refused.
        if (amplitude != 0 && !(std::abs(amplitude) >= least && std::abs(amplitude) <= most))
            fail("Excitation amplitude \"" + text + "\" is outside the sizes from 1e-15 to 1e15 that the solver's "
                 "single-precision fields can carry");
        m_cursor = closing + 1;
        return amplitude;
    }

    void skipSpace()
    {
        while (!atEnd() && isSpace(current()))
            ++m_cursor;
    }

    bool atEnd() const { return m_cursor >= m_text.size(); }
    char current() const { return m_text[m_cursor]; }

    [[noreturn]] void fail(const std::string& message) const
    {
        throw std::runtime_error("Incorrect excitation port setting; " + message + " at position " +
                                 std::to_string(m_cursor));
    }

    std::string_view m_text;
    size_t m_cursor = 0;
};

} // namespace

std::vector<Excitation> parseExcitationString(std::string_view text)
{
    return ExcitationParser(text).parse();
}

} // namespace bv::fdtd
