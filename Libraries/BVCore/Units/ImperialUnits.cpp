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
    addUnit("lb", "pound", MASS, 0.453592);
    addUnit("oz", "ounce", MASS, 0.02835);
    addUnit("BTU", "BTU", ENERGY, 1055.06);
    addUnit("psi", "psi", PRESS, 6894.76);
    addUnit("hp", "horsepower", POWER, 745.7);
}

} // namespace bv
