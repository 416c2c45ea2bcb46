#pragma once

#include "BVCore/Variable/Variable.h"

#include <array>
#include <cstdint>

namespace bv::datasetImport {

/// The option line of a Touchstone file, with the values that hold where the file states none.
struct TouchstoneOptions {
    enum FrequencyUnit : int32_t { Hz, kHz, MHz, GHz };
    enum DataFormat : int32_t { DecibelAngle, MagnitudeAngle, RealImaginary };
    enum ParameterKind : int32_t { S, Y, Z, H, G };

    static constexpr std::array<const char*, 4> frequencyUnitNames{"Hz", "kHz", "MHz", "GHz"};
    static constexpr std::array<const char*, 5> parameterKindNames{"S", "Y", "Z", "H", "G"};

    int32_t frequencyUnit = GHz;
    int32_t dataFormat = MagnitudeAngle;
    int32_t parameterKind = S;
    Variable referenceResistance = int32_t{50};
};

} // namespace bv::datasetImport
