#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <immintrin.h>

// Compiled for AVX-512 Foundation function by function; the builder runs them only where the processor and the
// operating system have it.
#define BV_TARGET16 __attribute__((target("avx512f")))

namespace bv::fittd {

namespace {

struct Lanes16 {
    __mmask16 mask;
    bool whole;
};

BV_TARGET16 inline __m512 load16(const float* p, const Lanes16& lanes)
{
    return lanes.whole ? _mm512_loadu_ps(p) : _mm512_maskz_loadu_ps(lanes.mask, p);
}

BV_TARGET16 inline void store16(float* p, const Lanes16& lanes, __m512 value)
{
    if (lanes.whole)
        _mm512_storeu_ps(p, value);
    else
        _mm512_mask_storeu_ps(p, lanes.mask, value);
}

/// The coefficients of a row: read from the arrays, or one value for the whole row.
struct ArrayCoefficients16 {
    const CurlCoefficients3D& set;
    BV_TARGET16 __m512 get(int which, uint64_t n, const Lanes16& m) const
    {
        const AlignedArray* arrays[] = {&set.coeffXY, &set.coeffXZ, &set.coeffYX,
                                        &set.coeffYZ, &set.coeffZX, &set.coeffZY};
        return load16(arrays[which]->data() + n, m);
    }
};

struct RowCoefficients16 {
    __m512 values[6];
    BV_TARGET16 __m512 get(int which, uint64_t, const Lanes16&) const { return values[which]; }
};

enum { XY16, XZ16, YX16, YZ16, ZX16, ZY16 };

/// old - (c1 a + c2 b) and old + (c1 a + c2 b), the second product fused into the first.
BV_TARGET16 inline __m512 curlDown16(__m512 old, __m512 c1, __m512 a, __m512 c2, __m512 b)
{
    return _mm512_sub_ps(old, _mm512_fmadd_ps(c2, b, _mm512_mul_ps(c1, a)));
}

BV_TARGET16 inline __m512 curlUp16(__m512 old, __m512 c1, __m512 a, __m512 c2, __m512 b)
{
    return _mm512_add_ps(old, _mm512_fmadd_ps(c2, b, _mm512_mul_ps(c1, a)));
}

template <typename Coefficients>
BV_TARGET16 inline void magneticVector16(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                         const Lanes16& m)
{
    const float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const __m512 ey0 = load16(ey + n, m), ez0 = load16(ez + n, m), ex0 = load16(ex + n, m);
    store16(f.Hx.data() + n, m,
            curlDown16(load16(f.Hx.data() + n, m), c.get(XY16, n, m), _mm512_sub_ps(ey0, load16(ey + n + sz, m)),
                       c.get(XZ16, n, m), _mm512_sub_ps(load16(ez + n + sy, m), ez0)));
    store16(f.Hy.data() + n, m,
            curlDown16(load16(f.Hy.data() + n, m), c.get(YZ16, n, m), _mm512_sub_ps(ez0, load16(ez + n + 1, m)),
                       c.get(YX16, n, m), _mm512_sub_ps(load16(ex + n + sz, m), ex0)));
    store16(f.Hz.data() + n, m,
            curlDown16(load16(f.Hz.data() + n, m), c.get(ZX16, n, m), _mm512_sub_ps(ex0, load16(ex + n + sy, m)),
                       c.get(ZY16, n, m), _mm512_sub_ps(load16(ey + n + 1, m), ey0)));
}

template <typename Coefficients>
BV_TARGET16 inline void electricXVector16(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                          const Lanes16& m)
{
    const float *hy = f.Hy.data(), *hz = f.Hz.data();
    store16(f.Ex.data() + n, m,
            curlUp16(load16(f.Ex.data() + n, m), c.get(XY16, n, m),
                     _mm512_sub_ps(load16(hy + n - sz, m), load16(hy + n, m)), c.get(XZ16, n, m),
                     _mm512_sub_ps(load16(hz + n, m), load16(hz + n - sy, m))));
}

template <typename Coefficients>
BV_TARGET16 inline void electricYVector16(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sz,
                                          const Lanes16& m)
{
    const float *hx = f.Hx.data(), *hz = f.Hz.data();
    store16(f.Ey.data() + n, m,
            curlUp16(load16(f.Ey.data() + n, m), c.get(YZ16, n, m),
                     _mm512_sub_ps(load16(hz + n - 1, m), load16(hz + n, m)), c.get(YX16, n, m),
                     _mm512_sub_ps(load16(hx + n, m), load16(hx + n - sz, m))));
}

template <typename Coefficients>
BV_TARGET16 inline void electricZVector16(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy,
                                          const Lanes16& m)
{
    const float *hx = f.Hx.data(), *hy = f.Hy.data();
    store16(f.Ez.data() + n, m,
            curlUp16(load16(f.Ez.data() + n, m), c.get(ZY16, n, m),
                     _mm512_sub_ps(load16(hy + n, m), load16(hy + n - 1, m)), c.get(ZX16, n, m),
                     _mm512_sub_ps(load16(hx + n - sy, m), load16(hx + n, m))));
}

struct RowMasks16 {
    Lanes16 fromZero, fromOne, end, whole;
    uint64_t vectors;
};

template <typename Coefficients>
BV_TARGET16 inline void magneticRow16(FieldArrays& f, const Coefficients& c, uint64_t row, uint64_t sy, uint64_t sz,
                                      const RowMasks16& r)
{
    magneticVector16(f, c, row, sy, sz, r.fromZero);
    for (uint64_t v = 1; v + 1 < r.vectors; ++v)
        magneticVector16(f, c, row + 16 * v, sy, sz, r.whole);
    if (r.vectors > 1)
        magneticVector16(f, c, row + 16 * (r.vectors - 1), sy, sz, r.end);
}

template <typename Coefficients>
BV_TARGET16 inline void electricRow16(FieldArrays& f, const Coefficients& c, uint64_t row, uint64_t sy, uint64_t sz,
                                      const RowMasks16& r, bool x, bool y, bool z)
{
    const uint64_t last = row + 16 * (r.vectors - 1);
    if (x) {
        electricXVector16(f, c, row, sy, sz, r.fromZero);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            electricXVector16(f, c, row + 16 * v, sy, sz, r.whole);
        if (r.vectors > 1)
            electricXVector16(f, c, last, sy, sz, r.end);
    }
    if (y) {
        electricYVector16(f, c, row, sz, r.fromOne);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            electricYVector16(f, c, row + 16 * v, sz, r.whole);
        if (r.vectors > 1)
            electricYVector16(f, c, last, sz, r.end);
    }
    if (z) {
        electricZVector16(f, c, row, sy, r.fromOne);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            electricZVector16(f, c, row + 16 * v, sy, r.whole);
        if (r.vectors > 1)
            electricZVector16(f, c, last, sy, r.end);
    }
}

BV_TARGET16 inline RowCoefficients16 rowValues16(const float* values)
{
    RowCoefficients16 row;
    for (int i = 0; i < 6; ++i)
        row.values[i] = _mm512_set1_ps(values[i]);
    return row;
}

} // namespace

FITTD3DLoopAVX512Sp::FITTD3DLoopAVX512Sp(std::unique_ptr<Grid3D> grid, std::unique_ptr<CurlCoefficients3D> magnetic,
                                         std::unique_ptr<CurlCoefficients3D> electric)
    : FITTD3DLoop<float>(std::move(grid), std::move(magnetic), std::move(electric))
{
    const IntrinsicMask& mask = *this->grid->alignment.mask;
    for (int i = 0; i < 16; ++i) {
        first = static_cast<uint16_t>(first | ((mask.isFirstLaneActive(i) == 1 ? 1u : 0u) << i));
        full = static_cast<uint16_t>(full | (static_cast<unsigned>(mask.isFullLaneActive(i)) << i));
        last = static_cast<uint16_t>(last | (static_cast<unsigned>(mask.isLastLaneActive(i)) << i));
    }
}

BV_TARGET16 void FITTD3DLoopAVX512Sp::updateMagneticPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const RowMasks16 rows = {{full, false}, {first, false}, {last, false}, {0xffff, true}, g.alignment.vectorsPerRow};
    const ArrayCoefficients16 arrays{*magnetic};
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        if (magnetic->isUniformRow(y, z))
            magneticRow16(fields, rowValues16(magnetic->getRowValues(y, z)), row, sy, sz, rows);
        else
            magneticRow16(fields, arrays, row, sy, sz, rows);
    }
}

BV_TARGET16 void FITTD3DLoopAVX512Sp::updateElectricPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const RowMasks16 rows = {{full, false}, {first, false}, {last, false}, {0xffff, true}, g.alignment.vectorsPerRow};
    const ArrayCoefficients16 arrays{*electric};
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        const bool x = z > 0 && y > 0, yComponent = z > 0, zComponent = y > 0;
        if (electric->isUniformRow(y, z))
            electricRow16(fields, rowValues16(electric->getRowValues(y, z)), row, sy, sz, rows, x, yComponent,
                          zComponent);
        else
            electricRow16(fields, arrays, row, sy, sz, rows, x, yComponent, zComponent);
    }
}

} // namespace bv::fittd

#undef BV_TARGET16
