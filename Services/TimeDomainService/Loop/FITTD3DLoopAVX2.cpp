#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <immintrin.h>

// The functions of this file run only where the processor and the operating system have AVX2 and FMA (the builder
// checks); they are compiled for it one by one, and the rest of the library stays portable.
#define BV_TARGET8 __attribute__((target("avx2,fma")))

namespace bv::fittd {

namespace {

struct Lanes8 {
    __m256i mask;
    bool whole;
};

BV_TARGET8 inline __m256 load8(const float* p, const Lanes8& lanes)
{
    return lanes.whole ? _mm256_loadu_ps(p) : _mm256_maskload_ps(p, lanes.mask);
}

BV_TARGET8 inline void store8(float* p, const Lanes8& lanes, __m256 value)
{
    if (lanes.whole)
        _mm256_storeu_ps(p, value);
    else
        _mm256_maskstore_ps(p, lanes.mask, value);
}

/// The coefficients of a row: read from the arrays, or one value for the whole row.
struct ArrayCoefficients8 {
    const CurlCoefficients3D& set;
    BV_TARGET8 __m256 get(int which, uint64_t n, const Lanes8& m) const
    {
        const AlignedArray* arrays[] = {&set.coeffXY, &set.coeffXZ, &set.coeffYX,
                                        &set.coeffYZ, &set.coeffZX, &set.coeffZY};
        return load8(arrays[which]->data() + n, m);
    }
};

struct RowCoefficients8 {
    __m256 values[6];
    BV_TARGET8 __m256 get(int which, uint64_t, const Lanes8&) const { return values[which]; }
};

enum { XY8, XZ8, YX8, YZ8, ZX8, ZY8 };

/// old - (c1 a + c2 b) and old + (c1 a + c2 b), the second product fused into the first.
BV_TARGET8 inline __m256 curlDown8(__m256 old, __m256 c1, __m256 a, __m256 c2, __m256 b)
{
    return _mm256_sub_ps(old, _mm256_fmadd_ps(c2, b, _mm256_mul_ps(c1, a)));
}

BV_TARGET8 inline __m256 curlUp8(__m256 old, __m256 c1, __m256 a, __m256 c2, __m256 b)
{
    return _mm256_add_ps(old, _mm256_fmadd_ps(c2, b, _mm256_mul_ps(c1, a)));
}

template <typename Coefficients>
BV_TARGET8 inline void magneticVector8(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                       const Lanes8& m)
{
    const float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const __m256 ey0 = load8(ey + n, m), ez0 = load8(ez + n, m), ex0 = load8(ex + n, m);
    store8(f.Hx.data() + n, m,
           curlDown8(load8(f.Hx.data() + n, m), c.get(XY8, n, m), _mm256_sub_ps(ey0, load8(ey + n + sz, m)),
                     c.get(XZ8, n, m), _mm256_sub_ps(load8(ez + n + sy, m), ez0)));
    store8(f.Hy.data() + n, m,
           curlDown8(load8(f.Hy.data() + n, m), c.get(YZ8, n, m), _mm256_sub_ps(ez0, load8(ez + n + 1, m)),
                     c.get(YX8, n, m), _mm256_sub_ps(load8(ex + n + sz, m), ex0)));
    store8(f.Hz.data() + n, m,
           curlDown8(load8(f.Hz.data() + n, m), c.get(ZX8, n, m), _mm256_sub_ps(ex0, load8(ex + n + sy, m)),
                     c.get(ZY8, n, m), _mm256_sub_ps(load8(ey + n + 1, m), ey0)));
}

template <typename Coefficients>
BV_TARGET8 inline void electricXVector8(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                        const Lanes8& m)
{
    const float *hy = f.Hy.data(), *hz = f.Hz.data();
    store8(f.Ex.data() + n, m,
           curlUp8(load8(f.Ex.data() + n, m), c.get(XY8, n, m), _mm256_sub_ps(load8(hy + n - sz, m), load8(hy + n, m)),
                   c.get(XZ8, n, m), _mm256_sub_ps(load8(hz + n, m), load8(hz + n - sy, m))));
}

template <typename Coefficients>
BV_TARGET8 inline void electricYVector8(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sz, const Lanes8& m)
{
    const float *hx = f.Hx.data(), *hz = f.Hz.data();
    store8(f.Ey.data() + n, m,
           curlUp8(load8(f.Ey.data() + n, m), c.get(YZ8, n, m), _mm256_sub_ps(load8(hz + n - 1, m), load8(hz + n, m)),
                   c.get(YX8, n, m), _mm256_sub_ps(load8(hx + n, m), load8(hx + n - sz, m))));
}

template <typename Coefficients>
BV_TARGET8 inline void electricZVector8(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, const Lanes8& m)
{
    const float *hx = f.Hx.data(), *hy = f.Hy.data();
    store8(f.Ez.data() + n, m,
           curlUp8(load8(f.Ez.data() + n, m), c.get(ZY8, n, m), _mm256_sub_ps(load8(hy + n, m), load8(hy + n - 1, m)),
                   c.get(ZX8, n, m), _mm256_sub_ps(load8(hx + n - sy, m), load8(hx + n, m))));
}

struct RowMasks8 {
    Lanes8 fromZero, fromOne, end, whole;
    uint64_t vectors;
};

template <typename Coefficients>
BV_TARGET8 inline void magneticRow8(FieldArrays& f, const Coefficients& c, uint64_t row, uint64_t sy, uint64_t sz,
                                    const RowMasks8& r)
{
    magneticVector8(f, c, row, sy, sz, r.fromZero);
    for (uint64_t v = 1; v + 1 < r.vectors; ++v)
        magneticVector8(f, c, row + 8 * v, sy, sz, r.whole);
    if (r.vectors > 1)
        magneticVector8(f, c, row + 8 * (r.vectors - 1), sy, sz, r.end);
}

template <typename Coefficients>
BV_TARGET8 inline void electricRow8(FieldArrays& f, const Coefficients& c, uint64_t row, uint64_t sy, uint64_t sz,
                                    const RowMasks8& r, bool x, bool y, bool z)
{
    const uint64_t last = row + 8 * (r.vectors - 1);
    if (x) {
        electricXVector8(f, c, row, sy, sz, r.fromZero);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            electricXVector8(f, c, row + 8 * v, sy, sz, r.whole);
        if (r.vectors > 1)
            electricXVector8(f, c, last, sy, sz, r.end);
    }
    if (y) {
        electricYVector8(f, c, row, sz, r.fromOne);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            electricYVector8(f, c, row + 8 * v, sz, r.whole);
        if (r.vectors > 1)
            electricYVector8(f, c, last, sz, r.end);
    }
    if (z) {
        electricZVector8(f, c, row, sy, r.fromOne);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            electricZVector8(f, c, row + 8 * v, sy, r.whole);
        if (r.vectors > 1)
            electricZVector8(f, c, last, sy, r.end);
    }
}

BV_TARGET8 inline RowCoefficients8 rowValues8(const float* values)
{
    RowCoefficients8 row;
    for (int i = 0; i < 6; ++i)
        row.values[i] = _mm256_set1_ps(values[i]);
    return row;
}

} // namespace

namespace {

BV_TARGET8 inline Lanes8 lanesOf(const int32_t* table)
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

BV_TARGET8 void FITTD3DLoopAVX2::updateMagneticPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const RowMasks8 rows = {
        lanesOf(full), lanesOf(first), lanesOf(last), {_mm256_setzero_si256(), true}, g.alignment.vectorsPerRow};
    const ArrayCoefficients8 arrays{*magnetic};
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        if (magnetic->isUniformRow(y, z))
            magneticRow8(fields, rowValues8(magnetic->getRowValues(y, z)), row, sy, sz, rows);
        else
            magneticRow8(fields, arrays, row, sy, sz, rows);
    }
}

BV_TARGET8 void FITTD3DLoopAVX2::updateElectricPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const RowMasks8 rows = {
        lanesOf(full), lanesOf(first), lanesOf(last), {_mm256_setzero_si256(), true}, g.alignment.vectorsPerRow};
    const ArrayCoefficients8 arrays{*electric};
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        const bool x = z > 0 && y > 0, yComponent = z > 0, zComponent = y > 0;
        if (electric->isUniformRow(y, z))
            electricRow8(fields, rowValues8(electric->getRowValues(y, z)), row, sy, sz, rows, x, yComponent,
                         zComponent);
        else
            electricRow8(fields, arrays, row, sy, sz, rows, x, yComponent, zComponent);
    }
}

} // namespace bv::fittd

#undef BV_TARGET8
