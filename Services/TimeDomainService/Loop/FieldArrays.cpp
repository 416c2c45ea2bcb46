/*
 * Allocates the six field arrays of a run with one common length and alignment, and maps a
 * component to its raw data.
 */
#include "TimeDomainService/Loop/FieldArrays.h"

#include <new>
#include <stdexcept>

namespace bv::fittd {

// Only 256 and 512 are taken over; another request, such as 128, falls back to 64.
FieldArrays::FieldArrays(size_t count, int32_t requestedAlignment)
    : alignment(requestedAlignment == 256 || requestedAlignment == 512 ? requestedAlignment : 64)
{
    try {
        for (AlignedArray* array : {&Ex, &Ey, &Ez, &Hx, &Hy, &Hz})
            *array = AlignedArray(count, static_cast<size_t>(alignment));
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Error while allocating aligned memory.");
    }
}

float* FieldArrays::get(FieldComponent component)
{
    switch (component) {
    case FieldComponent::Ex: return Ex.data();
    case FieldComponent::Ey: return Ey.data();
    case FieldComponent::Ez: return Ez.data();
    case FieldComponent::Hx: return Hx.data();
    case FieldComponent::Hy: return Hy.data();
    case FieldComponent::Hz: return Hz.data();
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

} // namespace bv::fittd
