#include "ModelService/Topics/Expression.h"

#include "BVSystem/Text/DecimalComma.h"

#include <muParser.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace bv::modelService {

namespace {

constexpr char wordCharacters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";

class FormulaParser : public mu::Parser {
public:
    FormulaParser() { DefineConst("pi", std::numbers::pi); }
};

/// The parser would take "a = 1" for an assignment.
bool assigns(const std::string& formula)
{
    for (size_t at = formula.find('='); at != std::string::npos; at = formula.find('=', at + 1)) {
        const bool compares =
            formula[at + 1] == '=' || (at > 0 && std::string_view("=<>!").find(formula[at - 1]) != formula.npos);
        if (!compares)
            return true;
    }
    return false;
}

/// Why a formula has several values, when a comma between digits is the cause: the same text that every number field
/// gives for a decimal comma.
std::string explainSeveralValues(const std::string& formula)
{
    if (const std::optional<std::string> comma = NumberText::explainDecimalComma(formula))
        return "it " + *comma;
    std::string corrected = formula;
    bool hasDecimalComma = false;
    for (size_t at = 1; at + 1 < corrected.size(); ++at) {
        if (corrected[at] == ',' && std::isdigit(static_cast<unsigned char>(corrected[at - 1])) &&
            std::isdigit(static_cast<unsigned char>(corrected[at + 1]))) {
            corrected[at] = '.';
            hasDecimalComma = true;
        }
    }
    if (hasDecimalComma)
        return "it uses a decimal comma; write " + corrected;
    return "it has several values. Numbers are written with a decimal point";
}

/// The parser takes a word that begins with a digit for a name, so a number that it cannot read ("1e400", "1e") would
/// be told as an unknown parameter. Why the word is no number, or nothing for a word that is none.
std::optional<std::string> explainNumberWord(const std::string& word)
{
    if (word.empty() || !(std::isdigit(static_cast<unsigned char>(word.front())) || word.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::result_out_of_range && end == word.data() + word.size())
        return "the number " + word + " lies beyond the numbers that can be held";
    return "\"" + word + "\" is no complete number";
}

/// Whether the parser's token stands right behind a number, as a unit does in "5mm".
bool followsNumber(const std::string& formula, const mu::ParserError& error)
{
    const auto position = static_cast<size_t>(error.GetPos());
    const size_t before = formula.find_last_not_of(" \t", position == 0 ? 0 : position - 1);
    return position > 0 && before != std::string::npos && before < position &&
           (std::isdigit(static_cast<unsigned char>(formula[before])) || formula[before] == '.');
}

} // namespace

bool Expression::isFreeName(const std::string& name)
{
    const FormulaParser parser;
    return findWords(name) == std::set{name} && !parser.GetFunDef().contains(name) && !parser.GetConst().contains(name);
}

std::set<std::string> Expression::findWords(const std::string& formula)
{
    std::set<std::string> words;
    for (size_t start = formula.find_first_of(wordCharacters); start != std::string::npos;) {
        const size_t end = formula.find_first_not_of(wordCharacters, start);
        const bool isNumber =
            (formula[start] >= '0' && formula[start] <= '9') || (start > 0 && formula[start - 1] == '.');
        if (!isNumber)
            words.insert(formula.substr(start, end - start));
        start = formula.find_first_of(wordCharacters, end);
    }
    return words;
}

double Expression::evaluate(const std::string& formula, const std::function<double(const std::string&)>& valueOf)
{
    if (assigns(formula))
        throw Error("it is an assignment");
    try {
        FormulaParser parser;
        parser.SetExpr(formula);
        std::map<std::string, double> values;
        for (const auto& [name, unused] : parser.GetUsedVar())
            values[name] = 0.0;
        for (auto& [name, value] : values) {
            if (const std::optional<std::string> malformed = explainNumberWord(name))
                throw Error(*malformed);
            value = valueOf(name);
            parser.DefineVar(name, &value);
        }

        const double result = parser.Eval();
        if (parser.GetNumResults() != 1)
            throw Error(explainSeveralValues(formula));
        if (!std::isfinite(result))
            throw Error("its value is not a finite number");
        return result;
    } catch (const mu::ParserError& error) {
        if (error.GetCode() == mu::ecUNEXPECTED_VAR && followsNumber(formula, error))
            throw Error("a number is followed by \"" + error.GetToken() +
                        "\", and a unit cannot stand there: values are in the units that the project sets");
        const std::string& message = error.GetMsg();
        throw Error(message.substr(0, message.find_last_not_of('.') + 1));
    }
}

} // namespace bv::modelService
