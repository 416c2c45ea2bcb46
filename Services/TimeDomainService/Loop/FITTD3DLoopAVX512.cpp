#include "TimeDomainService/Loop/FITTD3DLoop.h"

#include <immintrin.h>

// Compiled for AVX-512 Foundation function by function; the builder runs them only where the processor and the
// operating system have it.
#define BV_AVX512 __attribute__((target("avx512f")))

namespace bv::fittd {

namespace {

struct Avx512Lanes {
    __mmask16 mask;
    bool whole;
};

BV_AVX512 inline __m512 load16(const float* p, const Avx512Lanes& lanes)
{
    return lanes.whole ? _mm512_loadu_ps(p) : _mm512_maskz_loadu_ps(lanes.mask, p);
}

BV_AVX512 inline void store16(float* p, const Avx512Lanes& lanes, __m512 value)
{
    if (lanes.whole)
        _mm512_storeu_ps(p, value);
    else
        _mm512_mask_storeu_ps(p, lanes.mask, value);
}

BV_AVX512 inline __m512 curlDown16(__m512 old, __m512 c1, __m512 a, __m512 c2, __m512 b)
{
    return _mm512_sub_ps(old, _mm512_fmadd_ps(c2, b, _mm512_mul_ps(c1, a)));
}

BV_AVX512 inline __m512 curlUp16(__m512 old, __m512 c1, __m512 a, __m512 c2, __m512 b)
{
    return _mm512_add_ps(old, _mm512_fmadd_ps(c2, b, _mm512_mul_ps(c1, a)));
}

BV_AVX512 inline void magneticVector16(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sy,
                                       uint64_t sz, const Avx512Lanes& m)
{
    const float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const __m512 ey0 = load16(ey + n, m), ez0 = load16(ez + n, m), ex0 = load16(ex + n, m);
    store16(f.Hx.data() + n, m,
            curlDown16(load16(f.Hx.data() + n, m), load16(c.coeffXY.data() + n, m),
                       _mm512_sub_ps(ey0, load16(ey + n + sz, m)), load16(c.coeffXZ.data() + n, m),
                       _mm512_sub_ps(load16(ez + n + sy, m), ez0)));
    store16(f.Hy.data() + n, m,
            curlDown16(load16(f.Hy.data() + n, m), load16(c.coeffYZ.data() + n, m),
                       _mm512_sub_ps(ez0, load16(ez + n + 1, m)), load16(c.coeffYX.data() + n, m),
                       _mm512_sub_ps(load16(ex + n + sz, m), ex0)));
    store16(f.Hz.data() + n, m,
            curlDown16(load16(f.Hz.data() + n, m), load16(c.coeffZX.data() + n, m),
                       _mm512_sub_ps(ex0, load16(ex + n + sy, m)), load16(c.coeffZY.data() + n, m),
                       _mm512_sub_ps(load16(ey + n + 1, m), ey0)));
}

BV_AVX512 inline void electricXVector16(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sy,
                                        uint64_t sz, const Avx512Lanes& m)
{
    const float *hy = f.Hy.data(), *hz = f.Hz.data();
    store16(f.Ex.data() + n, m,
            curlUp16(load16(f.Ex.data() + n, m), load16(c.coeffXY.data() + n, m),
                     _mm512_sub_ps(load16(hy + n - sz, m), load16(hy + n, m)), load16(c.coeffXZ.data() + n, m),
                     _mm512_sub_ps(load16(hz + n, m), load16(hz + n - sy, m))));
}

BV_AVX512 inline void electricYVector16(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sz,
                                        const Avx512Lanes& m)
{
    const float *hx = f.Hx.data(), *hz = f.Hz.data();
    store16(f.Ey.data() + n, m,
            curlUp16(load16(f.Ey.data() + n, m), load16(c.coeffYZ.data() + n, m),
                     _mm512_sub_ps(load16(hz + n - 1, m), load16(hz + n, m)), load16(c.coeffYX.data() + n, m),
                     _mm512_sub_ps(load16(hx + n, m), load16(hx + n - sz, m))));
}

BV_AVX512 inline void electricZVector16(FieldArrays& f, const CurlCoefficients3D& c, uint64_t n, uint64_t sy,
                                        const Avx512Lanes& m)
{
    const float *hx = f.Hx.data(), *hy = f.Hy.data();
    store16(f.Ez.data() + n, m,
            curlUp16(load16(f.Ez.data() + n, m), load16(c.coeffZY.data() + n, m),
                     _mm512_sub_ps(load16(hy + n, m), load16(hy + n - 1, m)), load16(c.coeffZX.data() + n, m),
                     _mm512_sub_ps(load16(hx + n - sy, m), load16(hx + n, m))));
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

BV_AVX512 void FITTD3DLoopAVX512Sp::updateMagneticPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny, vectors = g.alignment.vectorsPerRow;
    const Avx512Lanes start{full, false}, end{last, false}, whole{0xffff, true};
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        magneticVector16(fields, *magnetic, row, sy, sz, start);
        for (uint64_t v = 1; v + 1 < vectors; ++v)
            magneticVector16(fields, *magnetic, row + 16 * v, sy, sz, whole);
        if (vectors > 1)
            magneticVector16(fields, *magnetic, row + 16 * (vectors - 1), sy, sz, end);
    }
}

BV_AVX512 void FITTD3DLoopAVX512Sp::updateElectricPlane(uint64_t z)
{
    const Grid3D& g = *grid;
    const uint64_t sy = g.rowLength(), sz = sy * g.ny, vectors = g.alignment.vectorsPerRow;
    const Avx512Lanes fromZero{full, false}, fromOne{first, false}, end{last, false}, whole{0xffff, true};
    const CurlCoefficients3D& c = *electric;
    for (uint64_t y = 0; y + 1 < g.ny; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        const uint64_t lastVector = row + 16 * (vectors - 1);
        if (z > 0 && y > 0) {
            electricXVector16(fields, c, row, sy, sz, fromZero);
            for (uint64_t v = 1; v + 1 < vectors; ++v)
                electricXVector16(fields, c, row + 16 * v, sy, sz, whole);
            if (vectors > 1)
                electricXVector16(fields, c, lastVector, sy, sz, end);
        }
        if (z > 0) {
            electricYVector16(fields, c, row, sz, fromOne);
            for (uint64_t v = 1; v + 1 < vectors; ++v)
                electricYVector16(fields, c, row + 16 * v, sz, whole);
            if (vectors > 1)
                electricYVector16(fields, c, lastVector, sz, end);
        }
        if (y > 0) {
            electricZVector16(fields, c, row, sy, fromOne);
            for (uint64_t v = 1; v + 1 < vectors; ++v)
                electricZVector16(fields, c, row + 16 * v, sy, whole);
            if (vectors > 1)
                electricZVector16(fields, c, lastVector, sy, end);
        }
    }
}

} // namespace bv::fittd
