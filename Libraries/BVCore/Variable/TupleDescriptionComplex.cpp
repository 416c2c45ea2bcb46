/*
 * Registers the two layouts of a complex number with the base class and builds checked instances
 * of them. The constructor lists, under each format name, the element names and the unit pairs
 * that go with them. createInstance looks the requested units up in that list, so a new pair needs
 * an entry in the constructor only. Registration and lookup both take their key from
 * getFormatName.
 */
#include "BVCore/Variable/TupleDescriptionComplex.h"

#include "BVCore/Units/SIUnits.h"
#include "BVCore/Variable/TypeNames.h"

#include <algorithm>
#include <stdexcept>

namespace bv {

TupleDescriptionComplex::TupleDescriptionComplex()
{
    const std::string none;
    const std::string decibel = SIUnits::getUnitDecibel();
    const std::string degrees = SIUnits::getAngleUnitDegrees();
    const std::string radians = SIUnits::getAngleUnitRad();
    // Impedances and admittances are complex numbers with a unit: both parts, or the magnitude, carry it. Their
    // magnitude in decibels is relative to 1 Ohm or 1 S.
    const std::string ohm = "Ohm";
    const std::string siemens = "S";
    const std::string decibelOhm = "dBOhm";
    const std::string decibelSiemens = "dBS";
    addFormat(getFormatName(ComplexNumberFormat::Cartesian), {"Real", "Imaginary"},
              {{none, none}, {ohm, ohm}, {siemens, siemens}});
    // A pair follows the order of the element names, so {ohm, degrees} is a magnitude in Ohm with
    // a phase in degrees. Each of the six magnitude units appears once per angle unit, which gives
    // twelve pairs.
    addFormat(getFormatName(ComplexNumberFormat::Polar), {"Magnitude", "Phase"},
              {{none, degrees},
               {none, radians},
               {decibel, degrees},
               {decibel, radians},
               {ohm, degrees},
               {ohm, radians},
               {siemens, degrees},
               {siemens, radians},
               {decibelOhm, degrees},
               {decibelOhm, radians},
               {decibelSiemens, degrees},
               {decibelSiemens, radians}});
}

std::string TupleDescriptionComplex::getFormatName(ComplexNumberFormat format)
{
    switch (format) {
    case ComplexNumberFormat::Cartesian: return "Cartesian";
    case ComplexNumberFormat::Polar: return "Polar";
    }
    throw std::invalid_argument("No string format known for the provided complex number format.");
}

TupleInstance TupleDescriptionComplex::createInstance(ComplexNumberFormat format, const std::vector<std::string>& units,
                                                      const std::vector<std::string>& dataTypes) const
{
    const std::string formatName = getFormatName(format);
    if (!std::ranges::all_of(dataTypes, [](const std::string& type) { return type == TypeNames::Double; }))
        throw std::invalid_argument("Invalid data types provided for the complex number tuple instance.");
    // Units are matched as a whole combination within the format, not one by one: two times "Ohm"
    // fits Cartesian but not Polar, where the second element is an angle.
    if (std::ranges::count(getUnitCombinations(formatName), createCombinedUnitsString(units)) == 0)
        throw std::invalid_argument("Invalid units provided for the complex number tuple instance.");

    TupleInstance instance(name());
    instance.setTupleFormatName(formatName);
    instance.setTupleElementDataTypes(dataTypes);
    instance.setTupleUnits(units);
    return instance;
}

} // namespace bv
