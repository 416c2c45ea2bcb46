#pragma once

#include <cstdint>
#include <string>

namespace bv {

/// The exponents of kilogram, metre, second, ampere, kelvin, mole, candela and radian.
struct Dimension {
    int32_t mass = 0;
    int32_t length = 0;
    int32_t time = 0;
    int32_t current = 0;
    int32_t temperature = 0;
    int32_t amount = 0;
    int32_t luminousIntensity = 0;
    int32_t angle = 0;

    bool operator==(const Dimension&) const = default;
};

struct PrefixDescriptor {
    std::string symbol;
    std::string name;
    double factor = 1.0;
};

/// A value x of this unit, with a prefix of factor p, is (x * p + offset) * scale in SI base units.
struct UnitDescriptor {
    /// Ratios of powers are 10 log10, and ratios of field quantities 20 log10.
    enum Kind : int32_t { Ordinary = 0, PowerDecibel = 2, FieldDecibel = 3 };

    std::string symbol;
    std::string name;
    std::string system;
    Dimension dimension;
    double scale = 1.0;
    double offset = 0.0;
    Kind kind = Ordinary;
};

/// A symbol such as "km", taken apart.
struct ResolvedComponent {
    PrefixDescriptor prefix;
    UnitDescriptor unit;
};

} // namespace bv
