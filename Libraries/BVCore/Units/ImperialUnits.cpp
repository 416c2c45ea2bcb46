#include "BVCore/Units/ImperialUnits.h"

namespace bv {

const ImperialUnits& ImperialUnits::instance()
{
    static const ImperialUnits units;
    return units;
}

ImperialUnits::ImperialUnits() : UnitSystem("imperial")
{
    addUnit("degF", "fahrenheit", TEMP, 5.0 / 9.0, 459.67);
    addUnit("ft", "foot", LEN, 0.3048);
    addUnit("in", "inch", LEN, 0.0254);
    addUnit("yd", "yard", LEN, 0.9144);
    addUnit("mi", "mile", LEN, 1609.344);
    // The exact values by definition: the international pound, the International Table BTU, the pound-force
    // (a pound under standard gravity, 9.80665 m/s^2) per square inch, and 550 foot pound-force per second.
    constexpr double pound = 0.45359237;
    constexpr double poundForce = pound * 9.80665;
    addUnit("lb", "pound", MASS, pound);
    addUnit("oz", "ounce", MASS, pound / 16);
    addUnit("BTU", "BTU", ENERGY, 1055.05585262);
    addUnit("psi", "psi", PRESS, poundForce / (0.0254 * 0.0254));
    addUnit("hp", "horsepower", POWER, 550 * 0.3048 * poundForce);
}

} // namespace bv
