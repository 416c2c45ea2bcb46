#pragma once

#include "TimeDomainService/Loop/FITTD3DLoop.h"

// The plane updates of the vector loops, written once over the lane width. `Simd` names the instruction set:
//     Vector; Lanes {mask}: which lanes of a vector are read and written; Whole, the type of all lanes at once;
//     width, the floats in a Vector;
//     load(p, lanes), store(p, lanes, v) for either kind of lanes, add, sub, mul, fmadd(a, b, c) = a b + c with one
//     rounding, broadcast(x).
// A file that instantiates them includes this header after its `#pragma GCC target`, so that every function here is
// compiled for that instruction set alone, and defines its Simd in an unnamed namespace, so that no instantiation is
// shared with another file.
//
// Every function here is inlined into the row loops, so that the middle of a row, whose lanes are all there, runs
// without masks and with the arrays' addresses at hand.
#define BV_CURL_KERNEL __attribute__((always_inline)) inline
#define BV_CURL_LAMBDA __attribute__((always_inline))

namespace bv::fittd::curl {

enum Coefficient { XY, XZ, YX, YZ, ZX, ZY };

/// The coefficients of a row as read from the arrays.
template <typename Simd>
struct ArrayCoefficients {
    const CurlCoefficients3D& set;

    template <typename Lanes>
    BV_CURL_KERNEL typename Simd::Vector get(Coefficient which, uint64_t n, const Lanes& lanes) const
    {
        const AlignedArray* arrays[] = {&set.coeffXY, &set.coeffXZ, &set.coeffYX,
                                        &set.coeffYZ, &set.coeffZX, &set.coeffZY};
        return Simd::load(arrays[which]->data() + n, lanes);
    }
};

/// The coefficients of a row whose cells are all alike: one value each for the whole row.
template <typename Simd>
struct RowCoefficients {
    explicit RowCoefficients(const float* values)
    {
        for (int i = 0; i < 6; ++i)
            this->values[i] = Simd::broadcast(values[i]);
    }

    template <typename Lanes>
    BV_CURL_KERNEL typename Simd::Vector get(Coefficient which, uint64_t, const Lanes&) const
    {
        return values[which];
    }

    typename Simd::Vector values[6];
};

/// old - (c1 a + c2 b), the second product fused into the first.
template <typename Simd, typename V = typename Simd::Vector>
BV_CURL_KERNEL V curlDown(V old, V c1, V a, V c2, V b)
{
    return Simd::sub(old, Simd::fmadd(c2, b, Simd::mul(c1, a)));
}

/// old + (c1 a + c2 b), the second product fused into the first.
template <typename Simd, typename V = typename Simd::Vector>
BV_CURL_KERNEL V curlUp(V old, V c1, V a, V c2, V b)
{
    return Simd::add(old, Simd::fmadd(c2, b, Simd::mul(c1, a)));
}

template <typename Simd, typename Coefficients, typename Lanes>
BV_CURL_KERNEL void magneticVector(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                   const Lanes& m)
{
    const auto load = [&m](const float* p) { return Simd::load(p, m); };
    const float *ex = f.Ex.data(), *ey = f.Ey.data(), *ez = f.Ez.data();
    const auto ey0 = load(ey + n), ez0 = load(ez + n), ex0 = load(ex + n);
    Simd::store(f.Hx.data() + n, m,
                curlDown<Simd>(load(f.Hx.data() + n), c.get(XY, n, m), Simd::sub(ey0, load(ey + n + sz)),
                               c.get(XZ, n, m), Simd::sub(load(ez + n + sy), ez0)));
    Simd::store(f.Hy.data() + n, m,
                curlDown<Simd>(load(f.Hy.data() + n), c.get(YZ, n, m), Simd::sub(ez0, load(ez + n + 1)),
                               c.get(YX, n, m), Simd::sub(load(ex + n + sz), ex0)));
    Simd::store(f.Hz.data() + n, m,
                curlDown<Simd>(load(f.Hz.data() + n), c.get(ZX, n, m), Simd::sub(ex0, load(ex + n + sy)),
                               c.get(ZY, n, m), Simd::sub(load(ey + n + 1), ey0)));
}

template <typename Simd, typename Coefficients, typename Lanes>
BV_CURL_KERNEL void electricXVector(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                    const Lanes& m)
{
    const auto load = [&m](const float* p) { return Simd::load(p, m); };
    const float *hy = f.Hy.data(), *hz = f.Hz.data();
    Simd::store(f.Ex.data() + n, m,
                curlUp<Simd>(load(f.Ex.data() + n), c.get(XY, n, m), Simd::sub(load(hy + n - sz), load(hy + n)),
                             c.get(XZ, n, m), Simd::sub(load(hz + n), load(hz + n - sy))));
}

template <typename Simd, typename Coefficients, typename Lanes>
BV_CURL_KERNEL void electricYVector(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sz, const Lanes& m)
{
    const auto load = [&m](const float* p) { return Simd::load(p, m); };
    const float *hx = f.Hx.data(), *hz = f.Hz.data();
    Simd::store(f.Ey.data() + n, m,
                curlUp<Simd>(load(f.Ey.data() + n), c.get(YZ, n, m), Simd::sub(load(hz + n - 1), load(hz + n)),
                             c.get(YX, n, m), Simd::sub(load(hx + n), load(hx + n - sz))));
}

template <typename Simd, typename Coefficients, typename Lanes>
BV_CURL_KERNEL void electricZVector(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, const Lanes& m)
{
    const auto load = [&m](const float* p) { return Simd::load(p, m); };
    const float *hx = f.Hx.data(), *hy = f.Hy.data();
    Simd::store(f.Ez.data() + n, m,
                curlUp<Simd>(load(f.Ez.data() + n), c.get(ZY, n, m), Simd::sub(load(hy + n), load(hy + n - 1)),
                             c.get(ZX, n, m), Simd::sub(load(hx + n - sy), load(hx + n))));
}

/// Ex under the lanes `mx` and Ey and Ez under `m` (the same lanes or fewer) of one vector at once, as the three
/// functions above give them, but reading each magnetic value that two of them share once.
template <typename Simd, typename Coefficients, typename LanesX, typename Lanes>
BV_CURL_KERNEL void electricVector(FieldArrays& f, const Coefficients& c, uint64_t n, uint64_t sy, uint64_t sz,
                                   const LanesX& mx, const Lanes& m)
{
    const float *hx = f.Hx.data(), *hy = f.Hy.data(), *hz = f.Hz.data();
    const auto hx0 = Simd::load(hx + n, mx), hy0 = Simd::load(hy + n, mx), hz0 = Simd::load(hz + n, mx);
    Simd::store(f.Ex.data() + n, mx,
                curlUp<Simd>(Simd::load(f.Ex.data() + n, mx), c.get(XY, n, mx),
                             Simd::sub(Simd::load(hy + n - sz, mx), hy0), c.get(XZ, n, mx),
                             Simd::sub(hz0, Simd::load(hz + n - sy, mx))));
    Simd::store(f.Ey.data() + n, m,
                curlUp<Simd>(Simd::load(f.Ey.data() + n, m), c.get(YZ, n, m), Simd::sub(Simd::load(hz + n - 1, m), hz0),
                             c.get(YX, n, m), Simd::sub(hx0, Simd::load(hx + n - sz, m))));
    Simd::store(f.Ez.data() + n, m,
                curlUp<Simd>(Simd::load(f.Ez.data() + n, m), c.get(ZY, n, m), Simd::sub(hy0, Simd::load(hy + n - 1, m)),
                             c.get(ZX, n, m), Simd::sub(Simd::load(hx + n - sy, m), hx0)));
}

/// The lanes of the vectors of a row: the first from x = 0 or from x = 1, and the last; those in between are whole.
template <typename Simd>
struct RowLanes {
    typename Simd::Lanes fromZero, fromOne, end;
    uint64_t vectors;
    bool fromZeroIsWhole; ///< whether the first vector from x = 0 has all its lanes, as in every row of more than one

    /// Calls `update(n, lanes)` for each vector of the row that starts at `row`.
    template <typename Update>
    BV_CURL_KERNEL void forEachVector(uint64_t row, const typename Simd::Lanes& first, Update&& update) const
    {
        if (&first == &fromZero && fromZeroIsWhole)
            update(row, typename Simd::Whole{});
        else
            update(row, first);
        for (uint64_t v = 1; v + 1 < vectors; ++v)
            update(row + Simd::width * v, typename Simd::Whole{});
        if (vectors > 1)
            update(row + Simd::width * (vectors - 1), end);
    }
};

template <typename Simd, typename Coefficients>
BV_CURL_KERNEL void magneticRow(FieldArrays& f, const Coefficients& c, uint64_t row, uint64_t sy, uint64_t sz,
                                const RowLanes<Simd>& r)
{
    r.forEachVector(row, r.fromZero,
                    [&](uint64_t n, const auto& m) BV_CURL_LAMBDA { magneticVector<Simd>(f, c, n, sy, sz, m); });
}

/// Ex from x = 0, Ey and Ez from x = 1, each only where the caller asks for it.
template <typename Simd, typename Coefficients>
BV_CURL_KERNEL void electricRow(FieldArrays& f, const Coefficients& c, uint64_t row, uint64_t sy, uint64_t sz,
                                const RowLanes<Simd>& r, bool x, bool y, bool z)
{
    if (x && y && z) {
        using Whole = typename Simd::Whole;
        const auto update = [&](uint64_t n, const auto& mx, const auto& m)
                                BV_CURL_LAMBDA { electricVector<Simd>(f, c, n, sy, sz, mx, m); };
        if (r.fromZeroIsWhole)
            update(row, Whole{}, r.fromOne);
        else
            update(row, r.fromZero, r.fromOne);
        for (uint64_t v = 1; v + 1 < r.vectors; ++v)
            update(row + Simd::width * v, Whole{}, Whole{});
        if (r.vectors > 1)
            update(row + Simd::width * (r.vectors - 1), r.end, r.end);
        return;
    }
    if (x)
        r.forEachVector(row, r.fromZero,
                        [&](uint64_t n, const auto& m) BV_CURL_LAMBDA { electricXVector<Simd>(f, c, n, sy, sz, m); });
    if (y)
        r.forEachVector(row, r.fromOne,
                        [&](uint64_t n, const auto& m) BV_CURL_LAMBDA { electricYVector<Simd>(f, c, n, sz, m); });
    if (z)
        r.forEachVector(row, r.fromOne,
                        [&](uint64_t n, const auto& m) BV_CURL_LAMBDA { electricZVector<Simd>(f, c, n, sy, m); });
}

/// The rows y0 .. y1 - 1 of the magnetic plane z, as the loop's header gives them.
template <typename Simd>
void updateMagneticRows(const Grid3D& g, const CurlCoefficients3D& magnetic, FieldArrays& fields,
                        const RowLanes<Simd>& rows, uint64_t z, uint64_t y0, uint64_t y1)
{
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const ArrayCoefficients<Simd> arrays{magnetic};
    for (uint64_t y = y0; y < y1; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        if (magnetic.isUniformRow(y, z))
            magneticRow<Simd>(fields, RowCoefficients<Simd>(magnetic.getRowValues(y, z)), row, sy, sz, rows);
        else
            magneticRow<Simd>(fields, arrays, row, sy, sz, rows);
    }
}

/// The rows y0 .. y1 - 1 of the electric plane z: Ex where y > 0 and z > 0, Ey where z > 0, Ez where y > 0.
template <typename Simd>
void updateElectricRows(const Grid3D& g, const CurlCoefficients3D& electric, FieldArrays& fields,
                        const RowLanes<Simd>& rows, uint64_t z, uint64_t y0, uint64_t y1)
{
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const ArrayCoefficients<Simd> arrays{electric};
    for (uint64_t y = y0; y < y1; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        const bool x = z > 0 && y > 0, yComponent = z > 0, zComponent = y > 0;
        if (electric.isUniformRow(y, z))
            electricRow<Simd>(fields, RowCoefficients<Simd>(electric.getRowValues(y, z)), row, sy, sz, rows, x,
                              yComponent, zComponent);
        else
            electricRow<Simd>(fields, arrays, row, sy, sz, rows, x, yComponent, zComponent);
    }
}

/// The magnetic and then the electric rows y0 .. y1 - 1 of the plane z, row by row: the electric row y reads the
/// magnetic rows y and y - 1 of the plane just after they were written, while they are still in the nearest cache,
/// and the magnetic row y reads the electric rows y and y + 1 before the electric update reaches them. Each value is
/// that of the two row updates above, one after the other.
template <typename Simd>
void updateRows(const Grid3D& g, const CurlCoefficients3D& magnetic, const CurlCoefficients3D& electric,
                FieldArrays& fields, const RowLanes<Simd>& rows, uint64_t z, uint64_t y0, uint64_t y1)
{
    const uint64_t sy = g.rowLength(), sz = sy * g.ny;
    const ArrayCoefficients<Simd> magneticArrays{magnetic}, electricArrays{electric};
    for (uint64_t y = y0; y < y1; ++y) {
        const uint64_t row = g.paddedIndex(0, y, z);
        if (magnetic.isUniformRow(y, z))
            magneticRow<Simd>(fields, RowCoefficients<Simd>(magnetic.getRowValues(y, z)), row, sy, sz, rows);
        else
            magneticRow<Simd>(fields, magneticArrays, row, sy, sz, rows);
        const bool x = z > 0 && y > 0, yComponent = z > 0, zComponent = y > 0;
        if (electric.isUniformRow(y, z))
            electricRow<Simd>(fields, RowCoefficients<Simd>(electric.getRowValues(y, z)), row, sy, sz, rows, x,
                              yComponent, zComponent);
        else
            electricRow<Simd>(fields, electricArrays, row, sy, sz, rows, x, yComponent, zComponent);
    }
}

} // namespace bv::fittd::curl

#undef BV_CURL_KERNEL
#undef BV_CURL_LAMBDA
