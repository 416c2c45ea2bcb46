#pragma once

#include "BVRubberband/Engine/AbstractPoint.h"
#include "BVRubberband/Formulas/AbstractCalculationItem.h"

#include <string_view>

namespace rbeCore {
class RubberbandEngine;
class Step;
} // namespace rbeCore

/// Reads the formulas of a description. Points are looked up in the engine, then in the step, which may be null.
namespace rbeCalc::ParserAPI {

/// The operators, from the weakest to the tightest, are + - / * and >, the distance of two points. So a/b*c is
/// a/(b*c). There are no parentheses, and an empty operand is 0: -5 is 0-5, but 2*-3 is 2*0-3.
BV_RUBBERBAND_EXPORT Formula parseFormula(const rbeCore::RubberbandEngine& engine, const rbeCore::Step* step,
                                          std::string_view text);

/// Reads "current", "origin" or "$7", each perhaps followed by ".u", ".v" or ".w", in any case. Null when the text
/// names no point.
BV_RUBBERBAND_EXPORT const rbeCore::AbstractPoint* parsePoint(const rbeCore::RubberbandEngine& engine,
                                                              const rbeCore::Step* step, std::string_view text,
                                                              rbeCore::eAxisDistance& component);

} // namespace rbeCalc::ParserAPI
