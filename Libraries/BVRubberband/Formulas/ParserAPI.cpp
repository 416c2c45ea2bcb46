/*
 * Turns a formula text into a tree of calculation items by splitting it at an operator and parsing
 * both sides again, until a distance, a coordinate or a number is left. Names are resolved while
 * parsing, and the items keep references to the points found, so a point has to exist beforehand
 * and outlive the formula. A faulty part gives null, which the operator above it takes as a
 * missing operand.
 */
#include "BVRubberband/Formulas/ParserAPI.h"

#include "BVCore/Text/String.h"
#include "BVRubberband/Engine/RubberbandEngine.h"
#include "BVRubberband/Formulas/Operands.h"
#include "BVRubberband/Formulas/Operators.h"
#include "BVSystem/Text/NumberText.h"

#include <cmath>

namespace rbeCalc::ParserAPI {
namespace {

using rbeCore::AbstractPoint;
using rbeCore::eAxis;
using rbeCore::eAxisDistance;
using rbeCore::RubberbandEngine;
using rbeCore::Step;

/// Each operator is one level of recursion, in the parser and in every evaluation.
constexpr size_t MaxFormulaLength = 2000;

constexpr auto selectorTexts =
    bv::makeEnumTexts<eAxisDistance>({{eAxisDistance::U, "u"}, {eAxisDistance::V, "v"}, {eAxisDistance::W, "w"}});

template <typename Operator>
Formula makeOperator(Formula left, Formula right)
{
    return std::make_unique<Operator>(std::move(left), std::move(right));
}

// parseFormula splits at the first sign listed here that the text contains, so this order is the
// precedence. "10-2+3" splits at + into (10-2)+3 = 11, and "8/2*2" at / into 8/(2*2) = 2.
constexpr std::pair<char, Formula (*)(Formula, Formula)> operatorsFromWeakest[] = {
    {'+', makeOperator<OperatorAdd>},
    {'-', makeOperator<OperatorSubtract>},
    {'/', makeOperator<OperatorDivide>},
    {'*', makeOperator<OperatorMultiply>},
};

eAxis toAxis(eAxisDistance component)
{
    // Expects a single coordinate. All would come out as W, so both callers rule it out first.
    return component == eAxisDistance::U ? eAxis::U : component == eAxisDistance::V ? eAxis::V : eAxis::W;
}

Formula parseDistance(const RubberbandEngine& engine, const Step* step, std::string_view left, std::string_view right)
{
    eAxisDistance ofFirst = eAxisDistance::All;
    eAxisDistance ofSecond = eAxisDistance::All;
    const AbstractPoint* const first = parsePoint(engine, step, left, ofFirst);
    const AbstractPoint* const second = parsePoint(engine, step, right, ofSecond);

    // One selector serves both points, so "current.u>origin" compares U with U. Without any
    // selector the kind is All, the distance in space.
    if (ofFirst == ofSecond || ofSecond == eAxisDistance::All)
        return std::make_unique<PointDistanceOperator>(first, second, ofFirst, true);
    if (ofFirst == eAxisDistance::All)
        return std::make_unique<PointDistanceOperator>(first, second, ofSecond, true);
    const eAxisDistance kind = PointDistanceOperator::kindOf(toAxis(ofFirst), toAxis(ofSecond));
    return std::make_unique<PointDistanceOperator>(first, second, kind, false);
}

Formula parseOperand(const RubberbandEngine& engine, const Step* step, std::string_view text)
{
    eAxisDistance component = eAxisDistance::All;
    // A whole point has no single value, so "$1" alone is no formula.
    if (const AbstractPoint* const point = parsePoint(engine, step, text, component))
        return component == eAxisDistance::All ? nullptr : std::make_unique<PointReference>(*point, toAxis(component));

    const std::optional<float> number = bv::NumberText::parse<float>(text);
    return number && std::isfinite(*number) ? std::make_unique<VariableValue>(*number) : nullptr;
}

} // namespace

Formula parseFormula(const RubberbandEngine& engine, const Step* step, std::string_view text)
{
    if (text.empty())
        return std::make_unique<VariableValue>();
    if (text.size() > MaxFormulaLength)
        return nullptr;

    for (const auto& [sign, make] : operatorsFromWeakest) {
        // Splitting at the last sign groups from the left: "10-2-3" is (10-2)-3 = 5. The operator
        // is made even when both sides turn out null.
        if (const size_t at = text.rfind(sign); at != std::string_view::npos)
            return make(parseFormula(engine, step, text.substr(0, at)),
                        parseFormula(engine, step, text.substr(at + 1)));
    }
    if (const size_t at = text.rfind('>'); at != std::string_view::npos)
        return parseDistance(engine, step, text.substr(0, at), text.substr(at + 1));
    return parseOperand(engine, step, text);
}

const AbstractPoint* parsePoint(const RubberbandEngine& engine, const Step* step, std::string_view text,
                                eAxisDistance& component)
{
    const std::string lowerCase = bv::String::toLower(std::string(text));
    const size_t dot = lowerCase.rfind('.');
    const std::string name = lowerCase.substr(0, dot);
    const std::string selector = dot == std::string::npos ? "" : lowerCase.substr(dot + 1);
    const std::optional<eAxisDistance> selected = selectorTexts.findValue(selector);

    if (name.starts_with('$')) {
        // An unknown selector, as in "$1.x", leaves the caller's All in place, so parseOperand
        // gives no formula for it.
        component = selector.empty() ? eAxisDistance::All : selected.value_or(component);
        const std::optional<int> number = bv::NumberText::parse<int>(name.substr(1));
        if (!number)
            return nullptr;
        return engine.hasPoint(*number) || !step ? engine.point(*number) : step->point(*number);
    }

    // Returns with component untouched, so callers set it to All beforehand. "current." also ends
    // here, as no selector follows its dot.
    if ((name != "current" && name != "origin") || (dot != std::string::npos && !selected))
        return nullptr;
    component = selected.value_or(eAxisDistance::All);
    return name == "current" ? &engine.current() : &engine.origin();
}

} // namespace rbeCalc::ParserAPI
