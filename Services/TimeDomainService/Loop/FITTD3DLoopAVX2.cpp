#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <immintrin.h>

// The functions of this file run only where the processor and the operating system have AVX2 and FMA (the builder
// checks); they are compiled for it one by one, and the rest of the library stays portable.
#define BV_AVX2 __attribute__((target("avx2,fma")))

namespace bv::fittd {

namespace {

struct Avx2Lanes {
    __m256i mask;
    bool whole;
};

BV_AVX2 inline __m256 load8(const float* p, const Avx2Lanes& lanes)
{
    return lanes.whole ? _mm256_loadu_ps(p) : _mm256_maskload_ps(p, lanes.mask);
}

BV_AVX2 inline void store8(float* p, const Avx2Lanes& lanes, __m256 value)
{
    if (lanes.whole)
        _mm256_storeu_ps(p, value);
    else
        _mm256_maskstore_ps(p, lanes.mask, value);
}

/// old - (c1 a + c2 b), the second product fused into the first.
BV_AVX2 inline __m256 curlDown(__m256 old, __m256 c1, __m256 a, __m256 c2, __m256 b)
{
    return _mm256_sub_ps(old, _mm256_fmadd_ps(c2, b, _mm256_mul_ps(c1, a)));
}

BV_AVX2 inline __m256 curlUp(__m256 old, __m256 c1, __m256 a, __m256 c2, __m256 b)
{
    return _mm256_add_ps(old, _mm256_fmadd_ps(c2, b, _mm256_mul_ps(c1, a)));
}

BV_AVX2 inline void magneticVector(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sy, uint64_t sz,
                                   const Avx2Lanes& m)
{
    const float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const __m256 ey0 = load8(ey + n, m), ez0 = load8(ez + n, m), ex0 = load8(ex + n, m);
    store8(f.Hx.data() + n, m,
           curlDown(load8(f.Hx.data() + n, m), load8(c.coeffXY.data() + n, m), _mm256_sub_ps(ey0, load8(ey + n + sz, m)),
                    load8(c.coeffXZ.data() + n, m), _mm256_sub_ps(load8(ez + n + sy, m), ez0)));
    store8(f.Hy.data() + n, m,
           curlDown(load8(f.Hy.data() + n, m), load8(c.coeffYZ.data() + n, m), _mm256_sub_ps(ez0, load8(ez + n + 1, m)),
                    load8(c.coeffYX.data() + n, m), _mm256_sub_ps(load8(ex + n + sz, m), ex0)));
    store8(f.Hz.data() + n, m,
           curlDown(load8(f.Hz.data() + n, m), load8(c.coeffZX.data() + n, m), _mm256_sub_ps(ex0, load8(ex + n + sy, m)),
                    load8(c.coeffZY.data() + n, m), _mm256_sub_ps(load8(ey + n + 1, m), ey0)));
}

BV_AVX2 inline void electricXVector(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sy,
                                    uint64_t sz, const Avx2Lanes& m)
{
    const float *hy = f.Hy.data(), *hz = f.Hz.data();
    store8(f.Ex.data() + n, m,
           curlUp(load8(f.Ex.data() + n, m), load8(c.coeffXY.data() + n, m),
                  _mm256_sub_ps(load8(hy + n - sz, m), load8(hy + n, m)), load8(c.coeffXZ.data() + n, m),
                  _mm256_sub_ps(load8(hz + n, m), load8(hz + n - sy, m))));
}

BV_AVX2 inline void electricYVector(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sz,
                                    const Avx2Lanes& m)
{
    const float *hx = f.Hx.data(), *hz = f.Hz.data();
    store8(f.Ey.data() + n, m,
           curlUp(load8(f.Ey.data() + n, m), load8(c.coeffYZ.data() + n, m),
                  _mm256_sub_ps(load8(hz + n - 1, m), load8(hz + n, m)), load8(c.coeffYX.data() + n, m),
                  _mm256_sub_ps(load8(hx + n, m), load8(hx + n - sz, m))));
}

BV_AVX2 inline void electricZVector(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sy,
                                    const Avx2Lanes& m)
{
    const float *hx = f.Hx.data(), *hy = f.Hy.data();
    store8(f.Ez.data() + n, m,
           curlUp(load8(f.Ez.data() + n, m), load8(c.coeffZY.data() + n, m),
                  _mm256_sub_ps(load8(hy + n, m), load8(hy + n - 1, m)), load8(c.coeffZX.data() + n, m),
                  _mm256_sub_ps(load8(hx + n - sy, m), load8(hx + n, m))));
}

BV_AVX2 inline Avx2Lanes lanesOf(const int32_t* table)
{
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(table)), false};
}

} // namespace

FITTD3DLoopAVX2::FITTD3DLoopAVX2(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                                 std::unique_ptr<CurlCoefficients3D> electric)
    : FITTD3DLoop<float>(std::move(grid), std::move(magnetic), std::move(electric))
{
    const IntrinsicMask& mask = *this->grid->alignment.mask;
    for (int i = 0; i < 8; ++i) {
        full[i] = mask.isFullLaneActive(i) ? -1 : 1;
        first[i] = mask.isFirstLaneActive(i) == 1 ? -1 : 1;
        last[i] = mask.isLastLaneActive(i) ? -1 : 1;
    }
}

BV_AVX2 void FITTD3DLoopAVX2::updateMagneticPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny, vectors = g.alignment.vectorsPerRow;
    const Avx2Lanes start = lanesOf(full), end = lanesOf(last), whole{_mm256_setzero_si256(), true};
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        magneticVector(fields, *magnetic, row, sy, sz, start);
        for (uint64_t v = 1; v + 1 < vectors; ++v)
            magneticVector(fields, *magnetic, row + 8 * v, sy, sz, whole);
        if (vectors > 1)
            magneticVector(fields, *magnetic, row + 8 * (vectors - 1), sy, sz, end);
    }
}

BV_AVX2 void FITTD3DLoopAVX2::updateElectricPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny, vectors = g.alignment.vectorsPerRow;
    const Avx2Lanes fromZero = lanesOf(full), fromOne = lanesOf(first), end = lanesOf(last),
                    whole{_mm256_setzero_si256(), true};
    const CurlCoefficients3D& c = *electric;
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        const uint64_t lastVector = row + 8 * (vectors - 1);
        if (z > 0 && y > 0) {
            electricXVector(fields, c, row, sy, sz, fromZero);
            for (uint64_t v = 1; v + 1 < vectors; ++v)
                electricXVector(fields, c, row + 8 * v, sy, sz, whole);
            if (vectors > 1)
                electricXVector(fields, c, lastVector, sy, sz, end);
        }
        if (z > 0) {
            electricYVector(fields, c, row, sz, fromOne);
            for (uint64_t v = 1; v + 1 < vectors; ++v)
                electricYVector(fields, c, row + 8 * v, sz, whole);
            if (vectors > 1)
                electricYVector(fields, c, lastVector, sz, end);
        }
        if (y > 0) {
            electricZVector(fields, c, row, sy, fromOne);
            for (uint64_t v = 1; v + 1 < vectors; ++v)
                electricZVector(fields, c, row + 8 * v, sy, whole);
            if (vectors > 1)
                electricZVector(fields, c, lastVector, sy, end);
        }
    }
}

} // namespace bv::fittd
