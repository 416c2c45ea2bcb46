#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <algorithm>
#include <immintrin.h>
#include <iterator>

namespace bv::fittd {

FITTD3DLoopAVX2::FITTD3DLoopAVX2(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                                 std::unique_ptr<CurlCoefficients3D> electric)
    : FITTD3DLoop<float>(std::move(grid), std::move(magnetic), std::move(electric))
{
    // The parameter grid hides the member and is empty after the move above, hence this->grid.
    const IntrinsicMask& mask = *this->grid->alignment.mask;
    for (int i = 0; i < 8; ++i) {
        // Masked loads and stores look at the sign bit alone: -1 enables a lane, 1 disables it.
        // With lanes 0 to 4 active the table holds five times -1, then three times 1.
        full[i] = mask.isFullLaneActive(i) ? -1 : 1;
        first[i] = mask.isFirstLaneActive(i) == 1 ? -1 : 1;
        last[i] = mask.isLastLaneActive(i) ? -1 : 1;
    }
}

} // namespace bv::fittd

// What follows runs only where the processor and the operating system have AVX2 and FMA (the builder checks); it is
// compiled for them alone, and the rest of the library stays portable.
#pragma GCC push_options
#pragma GCC target("avx2,fma")

namespace bv::fittd {

namespace {

struct Avx2 {
    using Vector = __m256;
    /// The sign bit of a lane's integer enables it.
    struct Lanes {
        __m256i mask;
    };
    struct Whole {};
    static constexpr uint64_t width = 8;

    // Disabled lanes read as zero here, and the masked store below leaves their memory as it was.
    // The Whole overloads, chosen at compile time, touch all eight floats.
    static Vector load(const float* p, const Lanes& lanes) { return _mm256_maskload_ps(p, lanes.mask); }
    static Vector load(const float* p, Whole) { return _mm256_loadu_ps(p); }
    static void store(float* p, const Lanes& lanes, Vector value) { _mm256_maskstore_ps(p, lanes.mask, value); }
    static void store(float* p, Whole, Vector value) { _mm256_storeu_ps(p, value); }
    static Vector add(Vector a, Vector b) { return _mm256_add_ps(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm256_sub_ps(a, b); }
    static Vector mul(Vector a, Vector b) { return _mm256_mul_ps(a, b); }
    static Vector fmadd(Vector a, Vector b, Vector c) { return _mm256_fmadd_ps(a, b, c); }
    static Vector broadcast(float value) { return _mm256_set1_ps(value); }

    static Lanes lanesOf(const int32_t* table) { return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(table))}; }
};

} // namespace

} // namespace bv::fittd

#include "TimeDomainService/Loop/CurlKernels.h"

namespace bv::fittd {

namespace {

curl::RowLanes<Avx2> rowLanes(const FITTD3DLoopAVX2& loop)
{
    // A single disabled lane in full makes this false.
    const bool whole = std::all_of(std::begin(loop.full), std::end(loop.full), [](int32_t lane) { return lane < 0; });
    return {Avx2::lanesOf(loop.full), Avx2::lanesOf(loop.first), Avx2::lanesOf(loop.last),
            loop.getGrid().alignment.vectorsPerRow, whole};
}

} // namespace

void FITTD3DLoopAVX2::updateMagneticRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    curl::updateMagneticRows<Avx2>(*grid, *magnetic, fields, rowLanes(*this), z, y0, y1);
}

void FITTD3DLoopAVX2::updateElectricRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    curl::updateElectricRows<Avx2>(*grid, *electric, fields, rowLanes(*this), z, y0, y1);
}

void FITTD3DLoopAVX2::updateRows(uint64_t z, uint64_t y0, uint64_t y1)
{
    curl::updateRows<Avx2>(*grid, *magnetic, *electric, fields, rowLanes(*this), z, y0, y1);
}

} // namespace bv::fittd

#pragma GCC pop_options
