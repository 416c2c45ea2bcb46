#pragma once

#include "BVCore/Export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One factor of a unit expression. A factor of a denominator has the negated exponent.
struct UnitToken {
    std::string symbol;
    int32_t exponent = 1;

    bool operator==(const UnitToken&) const = default;
};

/// Takes an expression such as "kg*m^2/(s^3*A)" apart. White space is ignored, and digits belong to a symbol.
///
///     expression = product {"/" (factor | "(" product ")")}
///     product    = factor {("*" | ".") factor}
///     factor     = symbol ["^" integer | negative integer]
class BV_CORE_EXPORT UnitExpressionParser {
public:
    /// Throws std::runtime_error, which names the position in the expression without its white space.
    std::vector<UnitToken> parse(std::string_view expression);

private:
    void parseDenominator();
    void parseProduct(int sign);
    void parseFactor(int sign);
    std::string parseSymbol();
    std::optional<int32_t> parseInteger();

    /// The zero character at the end of the text.
    char peek() const { return m_text[m_position]; }
    bool skip(char character);
    [[noreturn]] void fail(const std::string& problem) const;
    [[noreturn]] void failHere(const std::string& problem) const;

    std::string m_text;
    size_t m_position = 0;
    std::vector<UnitToken> m_tokens;
};
