#pragma once

#include "TimeDomainService/Grid/AlignedArray.h"

#include <cstdint>

namespace bv::fittd {

enum class FieldComponent { Ex, Ey, Ez, Hx, Hy, Hz };

/// The six field components of one run on the padded index, zero at the start and in the padding.
struct FieldArrays {
    FieldArrays() = default;
    /// std::runtime_error when the memory cannot be had.
    FieldArrays(size_t count, int32_t requestedAlignment);

    float* get(FieldComponent component);
    const float* get(FieldComponent component) const { return const_cast<FieldArrays*>(this)->get(component); }

    AlignedArray Ex, Ey, Ez, Hx, Hy, Hz;
    int32_t alignment = 64;
};

} // namespace bv::fittd
