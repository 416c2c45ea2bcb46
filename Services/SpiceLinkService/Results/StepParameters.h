#pragma once

#include "SpiceLinkService/RawFile/RawDataset.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bv::spiceLink {

/// The parameter values of one step of a stepped run, by name (compared with case).
using StepValues = std::map<std::string, double>;

/// The ".step" lines of an LTspice log, in their order: one entry per line that begins with the step command (in any
/// case), with every name=value pair of it. The log is 8-bit text or UTF-16, as LTspice writes it. Throws
/// std::runtime_error, naming the parameter, for a value that is a number followed by more than a unit, as "1k5.5".
std::vector<StepValues> readStepParameters(std::string_view log);

/// A number as SPICE writes it, with its scale suffix (f, p, n, u, m, k, meg, g, t, and mil for 25.4e-6, in any case),
/// also in place of its decimal point ("1k5"); the letters of a unit behind it are ignored. Empty when the text does
/// not begin with a number; `length` is what was read.
std::optional<double> readSpiceNumber(std::string_view text, size_t& length);

/// The first point and the number of points of each step. A stepped run begins each step where its scale returns to
/// the value of the first point, so steps of different lengths keep their own points. Throws std::runtime_error when
/// the RAW file holds another number of runs than the log lists steps.
std::vector<std::pair<uint64_t, uint64_t>> splitSteps(const RawDataset& dataset, size_t stepCount);

} // namespace bv::spiceLink
