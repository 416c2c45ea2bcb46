#pragma once

#include "BVCore/Units/UnitSystem.h"

namespace bv {

/// The common imperial units. They take no prefixes.
class BV_CORE_EXPORT ImperialUnits : public UnitSystem {
public:
    static const ImperialUnits& instance();

private:
    ImperialUnits();
};

} // namespace bv
