#pragma once

#include "BVCore/Units/UnitSystem.h"

namespace bv {

/// The SI units with their prefixes, and the angles and decibels that are used beside them.
class BV_CORE_EXPORT SIUnits : public UnitSystem {
public:
    static const SIUnits& instance();

    static std::string getAngleUnitDegrees() { return "deg"; }
    static std::string getAngleUnitRad() { return "rad"; }
    static std::string getUnitDecibel() { return "dB"; }

private:
    SIUnits();
};

} // namespace bv
