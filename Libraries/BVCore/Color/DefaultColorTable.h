#pragma once

#include "BVCore/Color/DefaultColor.h"

#include <array>

namespace bv {

/// Red, green, blue and alpha of a named colour. The fractions have two decimals of their own, and are not always the
/// bytes divided by 255.
struct DefaultColorChannels {
    DefaultColor color;
    std::array<int32_t, 4> bytes;
    std::array<float, 4> fractions;
};

/// Null for a value outside the enumeration.
const DefaultColorChannels* findDefaultColor(DefaultColor color);

} // namespace bv
