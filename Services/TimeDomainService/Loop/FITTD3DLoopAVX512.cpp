/*
 * Advances the magnetic and electric fields of single-precision rows with sixteen-lane vectors.
 * The constructor condenses the grid's mask into three 16-bit masks, rowLanes bundles these with
 * the vectors per row, and the update methods pass the bundle to the shared templates of
 * CurlKernels.h, for which Avx512 supplies the arithmetic. That header is included inside the
 * target region and after Avx512, so that the kernels instantiated here may use AVX-512
 * instructions, while the constructor is compiled without them.
 */
#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <immintrin.h>

namespace bv::fittd {

FITTD3DLoopAVX512Sp::FITTD3DLoopAVX512Sp(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                                         std::unique_ptr<CurlCoefficients3D> electric)
    : FITTD3DLoop<float>(std::move(grid), std::move(magnetic), std::move(electric))
{
    const IntrinsicMask& mask = *this->grid->alignment.mask;
    for (int i = 0; i < 16; ++i) {
        // Bits are only ever added by the or, so the three masks must be zero before the loop.
        // Lanes 0 to 4 active give 0x001f. The casts are needed because the or is computed in a
        // wider type than uint16_t.
        first = static_cast<uint16_t>(first | ((mask.isFirstLaneActive(i) == 1 ? 1u : 0u) << i));
        full = static_cast<uint16_t>(full | (static_cast<unsigned>(mask.isFullLaneActive(i)) << i));
        last = static_cast<uint16_t>(last | (static_cast<unsigned>(mask.isLastLaneActive(i)) << i));
    }
}

} // namespace bv::fittd

// What follows runs only where the processor and the operating system have AVX-512 Foundation (the builder checks);
// it is compiled for it alone, and the rest of the library stays portable.
#pragma GCC push_options
#pragma GCC target("avx512f")

namespace bv::fittd {

namespace {

struct Avx512 {
    using Vector = __m512;
    /// Bit i enables lane i.
    struct Lanes {
        __mmask16 mask;
    };
    struct Whole {};
    static constexpr uint64_t width = 16;

    // The maskz form puts zero in disabled lanes instead of reading them; the masked store below
    // leaves their memory unchanged.
    static Vector load(const float* p, const Lanes& lanes) { return _mm512_maskz_loadu_ps(lanes.mask, p); }
    static Vector load(const float* p, Whole) { return _mm512_loadu_ps(p); }
    static void store(float* p, const Lanes& lanes, Vector value) { _mm512_mask_storeu_ps(p, lanes.mask, value); }
    static void store(float* p, Whole, Vector value) { _mm512_storeu_ps(p, value); }
    static Vector add(Vector a, Vector b) { return _mm512_add_ps(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm512_sub_ps(a, b); }
    static Vector mul(Vector a, Vector b) { return _mm512_mul_ps(a, b); }
    static Vector fmadd(Vector a, Vector b, Vector c) { return _mm512_fmadd_ps(a, b, c); }
    static Vector broadcast(float value) { return _mm512_set1_ps(value); }
};

} // namespace

} // namespace bv::fittd

#include "TimeDomainService/Loop/CurlKernels.h"

namespace bv::fittd {

namespace {

curl::RowLanes<Avx512> rowLanes(const FITTD3DLoopAVX512Sp& loop)
{
    // All sixteen bits set means that full disables nothing; twelve active lanes, 0x0fff, give
    // false.
    return {{loop.full}, {loop.first}, {loop.last}, loop.getGrid().alignment.vectorsPerRow, loop.full == 0xffff};
}

} // namespace

void FITTD3DLoopAVX512Sp::updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    curl::updateMagneticRows<Avx512>(*grid, *magnetic, fields, rowLanes(*this), z, y0, y1);
}

void FITTD3DLoopAVX512Sp::updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    curl::updateElectricRows<Avx512>(*grid, *electric, fields, rowLanes(*this), z, y0, y1);
}

void FITTD3DLoopAVX512Sp::updateRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    curl::updateRows<Avx512>(*grid, *magnetic, *electric, fields, rowLanes(*this), z, y0, y1);
}

} // namespace bv::fittd

#pragma GCC pop_options
