/*
 * Tests a range in three steps, each relying on the one before: both ends are finite, then they
 * rise by a finite width, then a logarithmic range begins above 0. The first rule broken throws.
 */
#include "BVModelEntities/Properties/FixedRange.h"

#include "BVSystem/Text/NumberText.h"

#include <cmath>
#include <stdexcept>
#include <utility>

void refuseUnusableFixedRange(double min, double max, bool logarithmic, const std::string& minName,
                              const std::string& maxName, const std::string& owner)
{
    const std::string quotedMin = '"' + minName + '"';
    const std::string quotedMax = '"' + maxName + '"';
    // An emptied or damaged field holds no number, which no text of one would explain.
    for (const auto& [value, quoted] : {std::pair(min, &quotedMin), std::pair(max, &quotedMax)})
        if (!std::isfinite(value))
            throw std::invalid_argument(*quoted + " of " + owner +
                                        " holds no finite number; a fixed range needs both " + quotedMin + " and " +
                                        quotedMax + ".");
    const std::string start = quotedMin + " of " + owner + " is " + bv::NumberText::toText(min);
    // The width can overflow although both ends are finite: -1e308 to 1e308 gives infinity. Equal
    // ends, such as 5 and 5, fail the second test.
    if (!std::isfinite(max - min) || !(min < max))
        throw std::invalid_argument(start + " and " + quotedMax + " " + bv::NumberText::toText(max) + "; " + quotedMax +
                                    " must lie above " + quotedMin + ", by a finite width.");
    // Testing the lower end is enough, as the upper one is known to lie above it.
    if (logarithmic && !(min > 0))
        throw std::invalid_argument(start + "; a logarithmic scale must begin above 0.");
}
