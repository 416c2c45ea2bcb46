/*
 * Converts complex numbers between cartesian and polar form and reads them from text. Polar text
 * goes through the same conversion as a polar definition, so the angle unit is handled in one
 * place.
 */
#include "BVCore/Math/ComplexNumber.h"

#include "BVCore/Math/Math.h"
#include "BVCore/Text/NumberReading.h"
#include "BVCore/Text/String.h"
#include "BVCore/Units/SIUnits.h"

namespace bv {

ComplexNumberDefinition ComplexNumberConversion::cartesianToPolar(std::complex<double> number)
{
    // The angle unit stays empty, which polarToCartesian reads as radians, so the result can be
    // passed straight back.
    return {std::abs(number), std::arg(number), ComplexNumberFormat::Polar};
}

std::complex<double> ComplexNumberConversion::polarToCartesian(double magnitude, double phase)
{
    // Not std::polar, which is undefined for a negative magnitude.
    return {magnitude * std::cos(phase), magnitude * std::sin(phase)};
}

std::complex<double> ComplexNumberConversion::polarToCartesian(const ComplexNumberDefinition& polar)
{
    const bool inDegrees = polar.angleUnit == SIUnits::getAngleUnitDegrees();
    return polarToCartesian(polar.firstValue, inDegrees ? Math::degToRad(polar.secondValue) : polar.secondValue);
}

std::complex<double> ComplexNumberConversion::fromString(std::string_view text, ComplexNumberFormat format,
                                                         const std::string& angleUnit)
{
    const std::string expectation = "Complex number value expected in the format '<first value>,<second value>'.";
    const std::vector<std::string> parts = String::split(text, ',');
    if (parts.size() != 2)
        throw std::invalid_argument(expectation);

    try {
        const double first = readLeadingNumber<double>(parts[0]);
        const double second = readLeadingNumber<double>(parts[1]);
        // Only polar input uses the unit: "2,90" with "deg" gives about 0 + 2i, while as cartesian
        // it is 2 + 90i.
        if (format == ComplexNumberFormat::Polar)
            return polarToCartesian({first, second, format, angleUnit});
        return {first, second};
    } catch (const std::exception& error) {
        // Whatever the number reader throws leaves as std::invalid_argument, with its message
        // after the expected format.
        throw std::invalid_argument(expectation + " " + error.what());
    }
}

} // namespace bv
