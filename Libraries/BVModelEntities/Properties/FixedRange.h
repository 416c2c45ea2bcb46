#pragma once

#include "BVModelEntities/Export.h"

#include <string>

/// The rule for a range that the user fixed, of a colour scale or of a plot's axis: it is drawn as it stands or
/// refused, never made another. It must rise by a finite width (bands and ticks divide the width), and a
/// logarithmic one must begin above 0.
/// Throws std::invalid_argument naming the two properties and their owner, e.g. '"Min" of Results/Plot is 5 and
/// "Max" 1; "Max" must lie above "Min", by a finite width.'
BV_MODEL_ENTITIES_EXPORT void refuseUnusableFixedRange(double min, double max, bool logarithmic,
                                                       const std::string& minName, const std::string& maxName,
                                                       const std::string& owner);
