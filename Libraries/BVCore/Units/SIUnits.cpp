/*
 * Fills the shared SI unit system with prefixes, units and alternative spellings. The constructor
 * does this once, when instance() is first called, and callers then get a constant reference to
 * the same object. Units state their dimension as exponents of the base units, with scale and
 * offset where they differ from the base.
 */
#include "BVCore/Units/SIUnits.h"

#include <numbers>

namespace bv {

const SIUnits& SIUnits::instance()
{
    // C++ initialises a local static once, even when several threads make the first call together.
    static const SIUnits units;
    return units;
}

SIUnits::SIUnits() : UnitSystem("SI")
{
    // Case matters: "M" is 1e6 and "m" is 1e-3. Micro is written with a plain "u".
    const PrefixDescriptor prefixes[] = {
        {"Y", "yotta", 1e24},  {"Z", "zetta", 1e21}, {"E", "exa", 1e18},    {"P", "peta", 1e15},
        {"T", "tera", 1e12},   {"G", "giga", 1e9},   {"M", "mega", 1e6},    {"k", "kilo", 1e3},
        {"h", "hecto", 1e2},   {"da", "deca", 1e1},  {"d", "deci", 1e-1},   {"c", "centi", 1e-2},
        {"m", "milli", 1e-3},  {"u", "micro", 1e-6}, {"n", "nano", 1e-9},   {"p", "pico", 1e-12},
        {"f", "femto", 1e-15}, {"a", "atto", 1e-18}, {"z", "zepto", 1e-21}, {"y", "yocto", 1e-24}};
    for (const PrefixDescriptor& prefix : prefixes)
        m_registry.addPrefix(prefix);

    addUnit("m", "meter", LEN);
    // The base unit of mass is the kilogram, so a gram scales by 0.001, and "kg" comes to 1000 *
    // 0.001 = 1.
    addUnit("g", "gram", MASS, 0.001);
    addUnit("s", "second", TIME);
    addUnit("A", "ampere", CURR);
    addUnit("K", "kelvin", TEMP);
    addUnit("mol", "mole", AMOUNT);
    addUnit("cd", "candela", LUM);

    addUnit("N", "newton", FORCE);
    addUnit("J", "joule", ENERGY);
    addUnit("W", "watt", POWER);
    addUnit("Pa", "pascal", PRESS);
    // Exponents that are not named stay 0, so this is one per second.
    addUnit("Hz", "hertz", {.time = -1});
    // A volt is a watt per ampere: kg m^2 s^-3 divided by A.
    addUnit("V", "volt", {.mass = 1, .length = 2, .time = -3, .current = -1});
    addUnit("C", "coulomb", {.time = 1, .current = 1});
    addUnit("F", "farad", {.mass = -1, .length = -2, .time = 4, .current = 2});
    addUnit("Ohm", "ohm", {.mass = 1, .length = 2, .time = -3, .current = -2});
    addUnit("S", "siemens", {.mass = -1, .length = -2, .time = 3, .current = 2});
    addUnit("T", "tesla", {.mass = 1, .time = -2, .current = -1});
    // Solid angle is not counted, so lumen and candela have the same dimension.
    addUnit("lm", "lumen", LUM);
    addUnit("lx", "lux", {.length = -2, .luminousIntensity = 1});
    // The offset is added before scaling: 25 degC is (25 + 273.15) * 1 = 298.15 K.
    addUnit("degC", "celsius", TEMP, 1.0, 273.15);

    // Both are without dimension; the kind tells them apart, with 20 log10 for dB and 10 log10 for
    // dBm.
    addUnit("dB", "decibel", DIMLESS, 1.0, 0.0, UnitDescriptor::FieldDecibel);
    addUnit("dBm", "decibel-milliwatt", DIMLESS, 1.0, 0.0, UnitDescriptor::PowerDecibel);
    // Decibels of an impedance or admittance are relative to 1 Ohm or 1 S: 20 log10(|Z| / 1 Ohm).
    addUnit("dBOhm", "decibel-ohm", {.mass = 1, .length = 2, .time = -3, .current = -2}, 1.0, 0.0,
            UnitDescriptor::FieldDecibel);
    addUnit("dBS", "decibel-siemens", {.mass = -1, .length = -2, .time = 3, .current = 2}, 1.0, 0.0,
            UnitDescriptor::FieldDecibel);

    using std::numbers::pi;
    addUnit("rad", "radian", ANGLE);
    addUnit("deg", "degree", ANGLE, pi / 180.0);
    addUnit("grad", "gradian", ANGLE, pi / 200.0);
    addUnit("rev", "revolution", ANGLE, 2.0 * pi);
    // Half a turn has 180 * 60 = 10800 arcminutes and 180 * 3600 = 648000 arcseconds.
    addUnit("arcmin", "arcminute", ANGLE, pi / 10800.0);
    addUnit("arcsec", "arcsecond", ANGLE, pi / 648000.0);

    // The second text of each pair is a symbol registered above.
    const std::pair<const char*, const char*> aliases[] = {{"degK", "K"},      {"Cel", "degC"},    {"degree", "deg"},
                                                           {"Deg", "deg"},     {"degrees", "deg"}, {"radian", "rad"},
                                                           {"radians", "rad"}, {"gon", "grad"}};
    for (const auto& [alias, target] : aliases)
        m_registry.addAlias(alias, target);
}

} // namespace bv
