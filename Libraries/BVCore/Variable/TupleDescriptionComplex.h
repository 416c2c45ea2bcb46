#pragma once

#include "BVCore/Math/ComplexNumber.h"
#include "BVCore/Variable/TupleDescription.h"

namespace bv {

/// A complex number, stored as real and imaginary part or as magnitude and phase.
class BV_CORE_EXPORT TupleDescriptionComplex : public TupleDescription {
public:
    TupleDescriptionComplex();

    static std::string name() { return "Complex"; }

    /// "Cartesian" or "Polar". Throws std::invalid_argument for another value.
    static std::string getFormatName(ComplexNumberFormat format);

    std::string getName() const override { return name(); }

    /// Throws std::invalid_argument unless every data type is "double" and the format allows the units.
    TupleInstance createInstance(ComplexNumberFormat format, const std::vector<std::string>& units,
                                 const std::vector<std::string>& dataTypes) const;
};

} // namespace bv
