#pragma once

#include "BVCore/Export.h"

#include <complex>
#include <cstdint>
#include <string>
#include <string_view>

namespace bv {

enum class ComplexNumberFormat : int32_t { Cartesian, Polar };

/// A complex number as real and imaginary part, or as magnitude and phase.
struct ComplexNumberDefinition {
    double firstValue = 0.0;
    double secondValue = 0.0;
    ComplexNumberFormat format = ComplexNumberFormat::Cartesian;

    /// "deg" for a phase in degrees. Every other text means radians.
    std::string angleUnit{};
};

/// Converts between the forms of a complex number.
class BV_CORE_EXPORT ComplexNumberConversion {
public:
    ComplexNumberConversion() = delete;

    /// The phase is in radians.
    static ComplexNumberDefinition cartesianToPolar(std::complex<double> number);
    static std::complex<double> polarToCartesian(double magnitude, double phase);

    /// Takes the two values as magnitude and phase, whatever `format` says.
    static std::complex<double> polarToCartesian(const ComplexNumberDefinition& polar);

    /// Reads two numbers with a comma between them. Throws std::invalid_argument.
    static std::complex<double> fromString(std::string_view text, ComplexNumberFormat format,
                                           const std::string& angleUnit);
};

} // namespace bv
