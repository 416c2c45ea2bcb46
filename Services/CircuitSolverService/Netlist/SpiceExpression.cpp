/*
 * Reads an arithmetic expression and computes its value in the same pass, with one method for each
 * level of precedence. evaluate() builds a parser for one text, and run() starts at the lowest
 * level, choice(). From there the calls go down through the tighter operators to primary(), which
 * reads numbers, names and brackets and returns to choice() for what stands inside them. The
 * methods share the position in the text and a flag for names without a known value. A refusal is
 * thrown from any depth and becomes the result's problem in run().
 */
#include "CircuitSolverService/Netlist/SpiceExpression.h"

#include "CircuitSolverService/Netlist/ElementNamingRegistry.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

namespace bv::circuits {

namespace {

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

bool isNameCharacter(char character)
{
    return isDigit(character) || character == '_' || (character >= 'a' && character <= 'z') ||
           (character >= 'A' && character <= 'Z');
}

// Leaves the recursion at once from whatever depth. It does not derive from std::exception, so a
// handler for that type would not catch it; run() catches it by its own type.
struct ExpressionRefused {
    std::string problem;
};

using Function = std::function<double(const std::vector<double>&)>;

struct FunctionEntry {
    // call() compares this count with the arguments it has read, so the functions may index x[0]
    // and x[1] without a check of their own.
    size_t arguments;
    Function compute;
};

// The keys are in lower case because call() looks names up in that form; an entry with a capital
// would not be found. The refusal in call() lists the names by hand and has to follow this table.
const std::map<std::string, FunctionEntry>& functions()
{
    // The lambdas passed in capture nothing and so convert to this pointer; their double parameter
    // settles which overload of the std function is called.
    const auto one = [](double (*compute)(double)) {
        return FunctionEntry{1, [compute](const std::vector<double>& x) { return compute(x[0]); }};
    };
    // Arguments outside a function's domain are not refused here: sqrt(-1) gives NaN, which run()
    // refuses if it is the final value. int drops the fraction, so int(-2.7) is -2 where
    // floor(-2.7) is -3.
    static const std::map<std::string, FunctionEntry> table = {
        {"sqrt", one([](double x) { return std::sqrt(x); })},
        {"exp", one([](double x) { return std::exp(x); })},
        {"ln", one([](double x) { return std::log(x); })},
        {"log", one([](double x) { return std::log(x); })},
        {"log10", one([](double x) { return std::log10(x); })},
        {"abs", one([](double x) { return std::abs(x); })},
        {"sgn", one([](double x) { return static_cast<double>((x > 0) - (x < 0)); })},
        {"floor", one([](double x) { return std::floor(x); })},
        {"ceil", one([](double x) { return std::ceil(x); })},
        {"int", one([](double x) { return std::trunc(x); })},
        {"sin", one([](double x) { return std::sin(x); })},
        {"cos", one([](double x) { return std::cos(x); })},
        {"tan", one([](double x) { return std::tan(x); })},
        {"asin", one([](double x) { return std::asin(x); })},
        {"acos", one([](double x) { return std::acos(x); })},
        {"atan", one([](double x) { return std::atan(x); })},
        {"sinh", one([](double x) { return std::sinh(x); })},
        {"cosh", one([](double x) { return std::cosh(x); })},
        {"tanh", one([](double x) { return std::tanh(x); })},
        {"pow", {2, [](const std::vector<double>& x) { return std::pow(x[0], x[1]); }}},
        // The power of the magnitude, as ngspice computes it for parameters: pwr(-2, 2) is 4.
        {"pwr", {2, [](const std::vector<double>& x) { return std::pow(std::abs(x[0]), x[1]); }}},
        {"min", {2, [](const std::vector<double>& x) { return std::min(x[0], x[1]); }}},
        {"max", {2, [](const std::vector<double>& x) { return std::max(x[0], x[1]); }}},
    };
    return table;
}

// Serves for one run, as the position and the flag are not reset. It holds a view and references,
// so the text, the values and the names must outlive it.
class ExpressionParser {
public:
    ExpressionParser(std::string_view text, const std::map<std::string, double>& values,
                     const std::set<std::string>& names)
        : m_text(text), m_values(values), m_names(names)
    {}

    SpiceExpression run()
    {
        SpiceExpression result;
        try {
            const double value = choice();
            skipBlanks();
            // choice() stops at the first character it cannot use, so leftover text is an error:
            // "2 3" is refused here, and so is "1<2<3", since comparison() takes a single
            // operator.
            if (m_position < m_text.size())
                throw ExpressionRefused{"cannot be read from \"" + std::string(m_text.substr(m_position)) + "\" on"};
            // An unknown parameter was computed as 0, so the number means nothing: it is neither
            // checked (1/x would look infinite) nor returned, and value and problem both stay
            // empty.
            if (!m_isUnknown) {
                if (!std::isfinite(value))
                    throw ExpressionRefused{"gives no finite number (" +
                                            std::string(std::isnan(value) ? "not a number" : "infinite") + ")"};
                // Turns a negative zero, as from 0*-1, into a plain one.
                result.value = value == 0 ? 0.0 : value;
            }
        } catch (const ExpressionRefused& refusal) {
            result.problem = refusal.problem;
        }
        return result;
    }

private:
    void skipBlanks()
    {
        while (m_position < m_text.size() && (m_text[m_position] == ' ' || m_text[m_position] == '\t'))
            ++m_position;
    }

    // Moves past the token if it comes next after blanks. The match is by prefix, so a longer
    // token has to be tried before a shorter one that begins it.
    bool take(std::string_view token)
    {
        skipBlanks();
        if (!m_text.substr(m_position).starts_with(token))
            return false;
        m_position += token.size();
        return true;
    }

    /// "a ? b : c", the lowest of all; a comparison or a logical operator gives 1 for true and 0 for false.
    double choice()
    {
        // All three parts are read whatever the condition is, since reading moves the position. An
        // unknown name in the branch not taken therefore still leaves the result without a value.
        const double condition = either();
        if (!take("?"))
            return condition;
        // ngspice reads "1 ? 0 ? 2 : 3 : 4" as 2; only brackets make such a choice within the first branch sure.
        const double whenTrue = either();
        if (take("?"))
            throw ExpressionRefused{"holds a \"?\" within the first branch of another, which ngspice reads otherwise; "
                                    "put the inner choice in brackets"};
        if (!take(":"))
            throw ExpressionRefused{"lacks the \":\" of its \"?\""};
        // A whole choice may follow the colon, so "0 ? 1 : 0 ? 2 : 3" groups to the right and
        // gives 3.
        const double whenFalse = choice();
        return condition != 0 ? whenTrue : whenFalse;
    }

    double either()
    {
        double value = both();
        while (take("||")) {
            // Read before the values are looked at: a short-circuit around the call would leave
            // the right side's text unread.
            const double other = both();
            value = value != 0 || other != 0 ? 1 : 0;
        }
        return value;
    }

    double both()
    {
        double value = comparison();
        while (take("&&")) {
            const double other = comparison();
            value = value != 0 && other != 0 ? 1 : 0;
        }
        return value;
    }

    double comparison()
    {
        const double left = sum();
        static const std::pair<const char*, std::function<bool(double, double)>> operators[] = {
            {"==", std::equal_to<double>()},   {"!=", std::not_equal_to<double>()},
            {"<=", std::less_equal<double>()}, {">=", std::greater_equal<double>()},
            {"<", std::less<double>()},        {">", std::greater<double>()}};
        // The two-character operators come first; with "<" before "<=", "a<=b" would leave "=b"
        // for sum(), which cannot read it.
        for (const auto& [token, holds] : operators) {
            if (take(token))
                return holds(left, sum()) ? 1 : 0;
        }
        return left;
    }

    double sum()
    {
        // A running value makes the order left to right: 10-4-3 goes 10, 6, 3.
        double value = product();
        while (true) {
            if (take("+"))
                value += product();
            else if (take("-"))
                value -= product();
            else
                return value;
        }
    }

    double product()
    {
        double value = signedPower();
        while (true) {
            // No "**" is split here, because power() has already taken it.
            if (take("*"))
                value *= signedPower();
            else if (take("/"))
                value /= signedPower();
            else
                return value;
        }
    }

    double signedPower()
    {
        skipBlanks();
        // Negation binds tighter than a comparison but looser than a power: "!a == b" compares !a
        // with b, while "!2^2" negates 4.
        if (m_text.substr(m_position).starts_with("!") && !m_text.substr(m_position).starts_with("!=")) {
            ++m_position;
            return signedPower() == 0 ? 1 : 0;
        }
        // The sign applies to the whole power after it: -3^2 computes 9 first and gives -9.
        if (take("-"))
            return -signedPower();
        if (take("+"))
            return signedPower();
        return power();
    }

    double power()
    {
        double value = primary();
        // The exponent is a single primary with its signs, not a further power, and the loop goes
        // on from the result: 2^2^3 goes 4, 64.
        while (take("^") || take("**"))
            value = std::pow(value, exponent());
        return value;
    }

    /// What follows ^, which may have its own sign: 2^-1.
    double exponent()
    {
        // The sign belongs to this exponent alone: 2^-1^2 goes 0.5, 0.25.
        if (take("-"))
            return -exponent();
        if (take("+"))
            return exponent();
        return primary();
    }

    double primary()
    {
        skipBlanks();
        if (m_position >= m_text.size())
            throw ExpressionRefused{"ends where a number or a parameter is expected"};
        if (take("(")) {
            const double value = choice();
            if (!take(")"))
                throw ExpressionRefused{"lacks a closing bracket"};
            return value;
        }
        const char first = m_text[m_position];
        if (isDigit(first) || (first == '.' && m_position + 1 < m_text.size() && isDigit(m_text[m_position + 1])))
            return number();
        if (!isNameCharacter(first) || isDigit(first))
            throw ExpressionRefused{"holds \"" + std::string(m_text.substr(m_position)) +
                                    "\", where a number or a parameter is expected"};
        const size_t start = m_position;
        while (m_position < m_text.size() && isNameCharacter(m_text[m_position]))
            ++m_position;
        const std::string name(m_text.substr(start, m_position - start));
        const std::string key = ElementNamingRegistry::toLower(name);
        // Tested before the parameters, so a name with a bracket after it is a function even where
        // a parameter has the same name.
        if (take("("))
            return call(name, key);
        // Both sides are lowered, so the map's own exact lookup cannot serve. Known values come
        // first and win over the same name in m_names.
        for (const auto& [parameter, value] : m_values) {
            if (ElementNamingRegistry::toLower(parameter) == key)
                return value;
        }
        for (const std::string& parameter : m_names) {
            if (ElementNamingRegistry::toLower(parameter) == key) {
                // Reading goes on with 0 so that the rest of the text is still checked for errors.
                m_isUnknown = true;
                return 0;
            }
        }
        throw ExpressionRefused{"holds \"" + name + "\", which is no parameter of the project"};
    }

    double call(const std::string& name, const std::string& key)
    {
        const auto found = functions().find(key);
        if (found == functions().end())
            throw ExpressionRefused{
                "holds the function \"" + name +
                "\", which is none of sqrt, exp, ln, log, log10, abs, sgn, "
                "pow, pwr, min, max, floor, ceil, int, sin, cos, tan, asin, acos, atan, sinh, cosh and tanh"};
        std::vector<double> arguments;
        // Empty brackets leave no arguments, and the count check below refuses them.
        if (!take(")")) {
            // Each argument is a full expression, so calls nest; a comma is no operator, and
            // choice() stops at it.
            do
                arguments.push_back(choice());
            while (take(","));
            if (!take(")"))
                throw ExpressionRefused{"lacks the closing bracket of \"" + name + "(\""};
        }
        if (arguments.size() != found->second.arguments)
            throw ExpressionRefused{"gives \"" + name + "\" " + std::to_string(arguments.size()) +
                                    " arguments, where it takes " + std::to_string(found->second.arguments)};
        return found->second.compute(arguments);
    }

    double number()
    {
        const size_t start = m_position;
        // Takes any run of digits and points; for "1.2.3" the conversion below stops after 1.2,
        // short of the end, and the text is refused.
        while (m_position < m_text.size() && (isDigit(m_text[m_position]) || m_text[m_position] == '.'))
            ++m_position;
        if (m_position < m_text.size() && (m_text[m_position] == 'e' || m_text[m_position] == 'E')) {
            size_t digits = m_position + 1;
            if (digits < m_text.size() && (m_text[digits] == '+' || m_text[digits] == '-'))
                ++digits;
            // The e belongs to the number only if digits follow it, after a sign or not. Otherwise
            // the position stays before it, and "2e" is refused in run() for the "e" left over.
            if (digits < m_text.size() && isDigit(m_text[digits])) {
                m_position = digits;
                while (m_position < m_text.size() && isDigit(m_text[m_position]))
                    ++m_position;
            }
        }
        const std::string digits(m_text.substr(start, m_position - start));
        double value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // A number beyond the range of a double, such as 1e999, also ends here.
        if (error != std::errc() || end != digits.data() + digits.size())
            throw ExpressionRefused{"holds \"" + digits + "\", which is not a number"};
        return value;
    }

    std::string_view m_text;
    const std::map<std::string, double>& m_values;
    const std::set<std::string>& m_names;
    size_t m_position = 0;
    bool m_isUnknown = false;
};

} // namespace

SpiceExpression SpiceExpression::evaluate(std::string_view expression, const std::map<std::string, double>& values,
                                          const std::set<std::string>& names)
{
    return ExpressionParser(expression, values, names).run();
}

} // namespace bv::circuits
