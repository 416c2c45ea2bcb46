/*
 * Turns a unit expression into symbols with signed exponents: "kg*m/s^2" gives kg 1, m 1 and s -2.
 * It descends from products to factors to symbols, and these steps share the text, a position that
 * moves forward, and the token list. Each parse resets this state, so one parser can be used
 * repeatedly, but not by several threads at once. Errors are thrown as std::runtime_error.
 */
#include "BVCore/Units/UnitExpressionParser.h"

#include "BVCore/Text/String.h"

#include <limits>
#include <stdexcept>

namespace {

bool isLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool isSymbolCharacter(char character)
{
    return isLetter(character) || (character >= '0' && character <= '9') || character == '_';
}

} // namespace

std::vector<UnitToken> UnitExpressionParser::parse(std::string_view expression)
{
    // Positions in error messages count in this cleaned copy, not in the caller's text.
    m_text = expression;
    m_position = 0;
    m_tokens.clear();
    bv::String::removeControlCharacters(m_text);
    bv::String::removeWhitespaces(m_text);
    if (m_text.empty())
        throw std::runtime_error("Empty unit expression");

    parseProduct(+1);
    // A slash covers one factor or one group in parentheses. "W/m/K" and "W/(m*K)" are accepted,
    // while "W/m*K" stops at the '*' and fails below.
    while (skip('/'))
        parseDenominator();
    if (m_position < m_text.size())
        failHere(std::string("Unexpected character '") + peek() + "'");
    return m_tokens;
}

void UnitExpressionParser::parseDenominator()
{
    if (!skip('(')) {
        parseFactor(-1);
        return;
    }
    // Tested ahead of the product, which would otherwise complain about a missing symbol.
    if (m_position == m_text.size() || peek() == ')')
        fail("Empty parentheses in denominator");
    parseProduct(-1);
    if (!skip(')'))
        fail("Missing closing ')'");
}

void UnitExpressionParser::parseProduct(int sign)
{
    do
        parseFactor(sign);
    while (skip('*') || skip('.'));
}

void UnitExpressionParser::parseFactor(int sign)
{
    std::string symbol = parseSymbol();
    std::optional<int32_t> exponent = 1;
    const bool hasCaret = skip('^');
    // Without a caret, only a negative exponent is recognised: "s-1" is s to the -1, but "m2" is a
    // symbol named "m2".
    if (hasCaret || peek() == '-')
        exponent = parseInteger();
    if (!exponent)
        failHere(hasCaret ? "Expected integer after '^'" : "Expected integer after symbol");
    // In a denominator the signs multiply, so "m/s^-2" gives s the exponent 2.
    m_tokens.push_back({std::move(symbol), sign * *exponent});
}

std::string UnitExpressionParser::parseSymbol()
{
    // A number is no factor: "1/s" fails here, while "s^-1" is accepted.
    if (!isLetter(peek()))
        failHere("Expected unit symbol");
    const size_t start = m_position;
    // The end of the text is not tested here, so peek() has to give something other than a symbol
    // character there.
    while (isSymbolCharacter(peek()))
        ++m_position;
    return m_text.substr(start, m_position - start);
}

std::optional<int32_t> UnitExpressionParser::parseInteger()
{
    size_t length = 0;
    const auto value = bv::NumberText::parsePrefix<int32_t>(std::string_view(m_text).substr(m_position), &length);

    // The smallest integer could not be negated for a denominator.
    if (!value || *value == std::numeric_limits<int32_t>::min())
        return std::nullopt;
    // Moves on only after success, so a failure is reported where the exponent should begin.
    m_position += length;
    return value;
}

bool UnitExpressionParser::skip(char character)
{
    const bool found = peek() == character;
    // Adds 1 on a match and 0 otherwise, so a character that does not match stays for the next
    // test.
    m_position += found;
    return found;
}

void UnitExpressionParser::fail(const std::string& problem) const
{
    throw std::runtime_error(problem + " in \"" + m_text + '"');
}

void UnitExpressionParser::failHere(const std::string& problem) const
{
    fail(problem + " at position " + std::to_string(m_position));
}
